/*
 * Makes fake players for whoever asks the current factory, the caller owning each one.
 */
#include "support/FakeMoviePlayer/FakeMoviePlayerFactory.h"

#include <algorithm>

FakeMoviePlayerFactory::FakeMoviePlayerFactory() { MoviePlayerFactory::setCurrent(this); }

FakeMoviePlayerFactory::~FakeMoviePlayerFactory() { MoviePlayerFactory::setCurrent(nullptr); }

std::unique_ptr<MoviePlayer> FakeMoviePlayerFactory::moviePlayerWithContentURL(const QUrl& url) {
  auto player = std::make_unique<FakeMoviePlayer>(*this, url);
  latestMade_ = player.get();
  ++madeCount_;
  return player;
}

FakeMoviePlayer* FakeMoviePlayerFactory::latest() const {
  // Compares addresses without following latestMade_, which dangles once its player is gone.
  return std::find(live_.begin(), live_.end(), latestMade_) != live_.end() ? latestMade_ : nullptr;
}
