/*
 * Keeps the state a test reports and passes it to the handlers; it is listed in the factory from
 * construction to destruction, so the factory must outlive it.
 */
#include "support/FakeMoviePlayer/FakeMoviePlayer.h"

#include "support/FakeMoviePlayer/FakeMoviePlayerFactory.h"

#include <QWidget>

#include <algorithm>

FakeMoviePlayer::FakeMoviePlayer(FakeMoviePlayerFactory& factory, QUrl url)
    : factory_(factory), url_(std::move(url)), view_(new QWidget) {
  factory_.live_.push_back(this);
}

FakeMoviePlayer::~FakeMoviePlayer() {
  auto& live = factory_.live_;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // A view with a parent is left for that parent to delete.
  if (view_ && !view_->parent()) delete view_;
}

void FakeMoviePlayer::reportLoadState(MovieLoadState state) {
  loadState_ = state;
  // Calls a copy, so the handler may replace itself or drop this player while it runs.
  if (const auto handler = loadStateHandler_) handler(state);
}

void FakeMoviePlayer::reportPlaybackState(MoviePlaybackState state) {
  playbackState_ = state;
  if (const auto handler = playbackStateHandler_) handler(state);
}

void FakeMoviePlayer::reportFinished(MovieFinishReason reason, const QString& error) {
  if (const auto handler = finishedHandler_) handler(reason, error);
}

void FakeMoviePlayer::stop() {
  ++stopCount_;
  playbackState_ = MoviePlaybackStateStopped;
}
