#pragma once

#include "Platform/Media/MoviePlayerFactory.h"
#include "support/FakeMoviePlayer/FakeMoviePlayer.h"

#include <memory>
#include <vector>

// Installed as the current factory while it lives; keeps track of the players it made.
class FakeMoviePlayerFactory : public MoviePlayerFactory {
 public:
  FakeMoviePlayerFactory();
  ~FakeMoviePlayerFactory() override;

  std::unique_ptr<MoviePlayer> moviePlayerWithContentURL(const QUrl& url) override;

  // The live player made last, or nullptr when it was dropped.
  FakeMoviePlayer* latest() const;
  int madeCount() const { return madeCount_; }
  int liveCount() const { return int(live_.size()); }

 private:
  friend class FakeMoviePlayer;
  std::vector<FakeMoviePlayer*> live_;
  FakeMoviePlayer* latestMade_ = nullptr;
  int madeCount_ = 0;
};
