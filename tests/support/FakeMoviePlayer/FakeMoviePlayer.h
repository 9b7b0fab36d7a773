#pragma once

#include "Platform/Media/MoviePlayer.h"

#include <QPointer>

class FakeMoviePlayerFactory;

// A player that plays nothing: the test reports load and playback states and the end of playback
// as the platform would, and reads back what the screen asked for.
class FakeMoviePlayer : public MoviePlayer {
 public:
  FakeMoviePlayer(FakeMoviePlayerFactory& factory, QUrl url);
  ~FakeMoviePlayer() override;

  // What the platform reports; each reaches the handler as it is, also a repeated value.
  void reportLoadState(MovieLoadState state);
  void reportPlaybackState(MoviePlaybackState state);
  void reportFinished(MovieFinishReason reason, const QString& error = QString());

  // What the screen asked for.
  int prepareCount() const { return prepareCount_; }
  int stopCount() const { return stopCount_; }

  QWidget* view() override { return view_; }
  QUrl contentURL() const override { return url_; }
  MovieLoadState loadState() const override { return loadState_; }
  MoviePlaybackState playbackState() const override { return playbackState_; }
  void setLoadStateHandler(std::function<void(MovieLoadState)> handler) override { loadStateHandler_ = std::move(handler); }
  void setPlaybackStateHandler(std::function<void(MoviePlaybackState)> handler) override {
    playbackStateHandler_ = std::move(handler);
  }
  void setPlaybackFinishedHandler(std::function<void(MovieFinishReason, const QString&)> handler) override {
    finishedHandler_ = std::move(handler);
  }
  MovieScalingMode scalingMode() const override { return scalingMode_; }
  void setScalingMode(MovieScalingMode mode) override { scalingMode_ = mode; }
  void prepareToPlay() override { ++prepareCount_; }
  void stop() override;

 private:
  FakeMoviePlayerFactory& factory_;
  QUrl url_;
  QPointer<QWidget> view_;
  MovieLoadState loadState_ = MovieLoadStateUnknown;
  MoviePlaybackState playbackState_ = MoviePlaybackStateStopped;
  MovieScalingMode scalingMode_ = MovieScalingModeNone;
  int prepareCount_ = 0;
  int stopCount_ = 0;
  std::function<void(MovieLoadState)> loadStateHandler_;
  std::function<void(MoviePlaybackState)> playbackStateHandler_;
  std::function<void(MovieFinishReason, const QString&)> finishedHandler_;
};
