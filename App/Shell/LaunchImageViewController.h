#pragma once

#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

class PlayerController;

// The launch picture laid over the window at start-up. At 08, 12 and 22 o'clock (local time) it
// plays a short greeting through the app's one voice player and stays until the player reports it
// has stopped; at any other hour it fades at once. A greeting that is missing from the resources
// fades it at once too, and a greeting that never ends lets it fade after kSafetyTimeoutMs, so the
// picture never stays over the app. Later stops of the player find it gone and change nothing.
class LaunchImageViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr double kFadeDuration = 0.4;
  static constexpr qint64 kSafetyTimeoutMs = 10000;

  explicit LaunchImageViewController(QObject* parent = nullptr) : ViewController(parent) {}

  // The greeting's resource name for an hour text ("08", "12", "22"); empty for any other hour.
  static QString greetingForHour(const QString& hour);
  // The greeting's MP3 in the sounds folder; an empty URL when the file is not there.
  static QUrl greetingUrl(const QString& name);
  // Where the greetings are read from: ":/Sounds", the app's resources, unless a test moved it.
  static QString soundsFolder();
  static void setSoundsFolder(const QString& folder);
  // Starts reading the launch picture on a worker, for the view to find it read (or nearly) when
  // it loads; the start calls it first of all.
  static void readImageAhead();

  // The player the greeting plays through: the app's shared one unless set before the view loads.
  void setPlayerController(PlayerController* player) { player_ = player; }
  ImageView* contentImageView() const { return contentImageView_.data(); }

  // Fades the overlay out and takes it off the window.
  void dismissLaunch();
  // Whether the overlay has been taken off the window.
  bool isDismissed() const { return dismissed_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 private:
  PlayerController& player() const;

  PlayerController* player_ = nullptr;
  QPointer<ImageView> contentImageView_;
  DelayedCall safetyTimeout_;
  bool fading_ = false;
  bool dismissed_ = false;
};
