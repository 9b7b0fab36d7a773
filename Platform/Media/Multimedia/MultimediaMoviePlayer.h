#pragma once

#include "Platform/Media/MoviePlayer.h"

#include <QMediaPlayer>
#include <QPointer>

#include <memory>

class MovieFrameView;
class QVideoSink;

// A video played by a QMediaPlayer into a QVideoSink whose frames a MovieFrameView paints. Qt
// reports a media status and a playback state; the player translates them:
// - load state: loaded or buffering media is playable, buffered media playable and able to play
//   through, stalled media stalled; nothing is reported while the media loads.
// - playback state: Qt's stopped and paused as they are; Qt's playing counts as playing only once
//   there is data, and as interrupted while the media still loads or stalls.
// - the end of the media, an invalid medium or a player error finish playback once.
// Frames become images for the view later on the event loop, never inside the back end's handover.
class MultimediaMoviePlayer : public MoviePlayer {
 public:
  explicit MultimediaMoviePlayer(const QUrl& url);
  ~MultimediaMoviePlayer() override;

  QWidget* view() override;
  // Where the back end hands the frames over; the view gets the newest as an image from the event loop.
  QVideoSink* videoSink() const;
  QUrl contentURL() const override { return url_; }
  MovieLoadState loadState() const override { return loadState_; }
  MoviePlaybackState playbackState() const override { return playbackState_; }
  void setLoadStateHandler(std::function<void(MovieLoadState)> handler) override;
  void setPlaybackStateHandler(std::function<void(MoviePlaybackState)> handler) override;
  void setPlaybackFinishedHandler(std::function<void(MovieFinishReason, const QString&)> handler) override;
  MovieScalingMode scalingMode() const override;
  void setScalingMode(MovieScalingMode mode) override;
  void prepareToPlay() override;
  void stop() override;

 private:
  void mediaStatusChanged(QMediaPlayer::MediaStatus status);
  void updatePlaybackState();
  void reportLoadState(MovieLoadState state);
  void finish(MovieFinishReason reason, const QString& error);

  QUrl url_;
  // Deleted later, not with the player: a handler may drop the player inside one of its signals. An
  // UnloadingMediaPlayer, which lets go of its media before it goes.
  QMediaPlayer* player_;
  QPointer<MovieFrameView> view_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  MovieLoadState loadState_ = MovieLoadStateUnknown;
  MoviePlaybackState playbackState_ = MoviePlaybackStateStopped;
  bool prepared_ = false;
  bool finished_ = false;
  std::function<void(MovieLoadState)> loadStateHandler_;
  std::function<void(MoviePlaybackState)> playbackStateHandler_;
  std::function<void(MovieFinishReason, const QString&)> finishedHandler_;
};
