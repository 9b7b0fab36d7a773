#pragma once

#include "Platform/Media/MoviePlayer.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

// Plays one video from the server full screen ("MoviePlayerActivity", presented modally). The app
// may rotate while it is shown. A spinner turns while the video loads, stalls, pauses or seeks; the
// close button and the end of the video stop the player and dismiss the screen. A video that fails
// to load says so in a toast before the screen closes.
class MoviePlayerViewController : public ViewController {
  Q_OBJECT
 public:
  // What a failed load shows before the screen closes, and for how many seconds.
  static const QString kLoadFailedText;
  static constexpr double kLoadFailedToastSeconds = 2;

  explicit MoviePlayerViewController(QObject* parent = nullptr);
  ~MoviePlayerViewController() override;

  // The video's address; set before the screen loads. Replaced by its escaped form when the player
  // is made.
  QString urlStr() const { return urlStr_; }
  void setUrlStr(QString urlStr) { urlStr_ = std::move(urlStr); }

  // The player, made on first access with the address getNetworkUrl() gives; its view fills
  // contentView.
  MoviePlayer* moviePlayer();
  // Escapes urlStr (see percentEscapedAddress), keeps the escaped text and answers it as a URL.
  QUrl getNetworkUrl();
  // Starts hearing the player's load state, playback state and end of playback (makes the player).
  void addNotification();

  void mediaPlayerLoadStateChange(MovieLoadState loadState);
  void mediaPlayerPlaybackStateChange(MoviePlaybackState playbackState);
  void mediaPlayerPlaybackFinished(MovieFinishReason reason, const QString& error);

  QWidget* contentView() const { return contentView_; }
  Button* closeButton() const { return closeButton_; }
  ActivityIndicatorView* activityIndicator() const { return activityIndicator_; }

  // `address` with every character a URL does not allow percent-escaped as UTF-8 bytes; characters
  // a URL allows, and percent signs that already start an escape ("%20"), stay as they are.
  static QString percentEscapedAddress(const QString& address);

 protected:
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;

 private:
  // Both ways out: playback ended (see endPlayback) and the screen dismissed.
  void close();
  // Rotation back to portrait only and the player stopped, once.
  void endPlayback();
  void placePlayerView();

  QString urlStr_;
  QPointer<QWidget> contentView_;
  QPointer<Button> closeButton_;
  QPointer<ActivityIndicatorView> activityIndicator_;
  std::unique_ptr<MoviePlayer> moviePlayer_;
  bool closing_ = false;
  bool allowsRotation_ = false;  // this screen switched rotation on and has not given it back
};
