#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

// Load states as the platform's movie player reports them: bits that may combine.
enum MovieLoadState : unsigned {
  MovieLoadStateUnknown = 0,
  MovieLoadStatePlayable = 1 << 0,
  MovieLoadStatePlaythroughOK = 1 << 1,  // enough is loaded to play to the end without stalling
  MovieLoadStateStalled = 1 << 2,        // playback waits for data
};

enum MoviePlaybackState : int {
  MoviePlaybackStateStopped = 0,
  MoviePlaybackStatePlaying = 1,
  MoviePlaybackStatePaused = 2,
  MoviePlaybackStateInterrupted = 3,
  MoviePlaybackStateSeekingForward = 4,
  MoviePlaybackStateSeekingBackward = 5,
};

enum MovieFinishReason : int {
  MovieFinishReasonPlaybackEnded = 0,
  MovieFinishReasonPlaybackError = 1,
  MovieFinishReasonUserExited = 2,
};

enum MovieScalingMode : int {
  MovieScalingModeNone = 0,
  MovieScalingModeAspectFit = 1,
  MovieScalingModeAspectFill = 2,
  MovieScalingModeFill = 3,
};

// One video and the player that shows it: what the video screen needs from the platform. Made by
// a MoviePlayerFactory for one address. The handlers run on the main thread and are told each
// change of the load or playback state, and the end of playback once, whatever ended it. Dropping
// the player silences every handler at once.
class MoviePlayer {
 public:
  MoviePlayer() = default;
  virtual ~MoviePlayer() = default;
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  // The picture; the caller places it (and owns it once it has a parent).
  virtual QWidget* view() = 0;
  virtual QUrl contentURL() const = 0;

  virtual MovieLoadState loadState() const = 0;
  virtual MoviePlaybackState playbackState() const = 0;
  virtual void setLoadStateHandler(std::function<void(MovieLoadState state)> handler) = 0;
  virtual void setPlaybackStateHandler(std::function<void(MoviePlaybackState state)> handler) = 0;
  // `error` is a readable reason with MovieFinishReasonPlaybackError, empty otherwise.
  virtual void setPlaybackFinishedHandler(std::function<void(MovieFinishReason reason, const QString& error)> handler) = 0;

  virtual MovieScalingMode scalingMode() const = 0;
  virtual void setScalingMode(MovieScalingMode mode) = 0;

  // Starts loading; the video plays by itself as soon as it can.
  virtual void prepareToPlay() = 0;
  // Ends playback without a finish report: the caller chose to end it.
  virtual void stop() = 0;
};
