#pragma once

#include "Platform/Media/MoviePlayer.h"

#include <QUrl>

#include <memory>

// Makes the player for a video's address. The one in force is the Qt Multimedia one unless a test
// installed another (tests/support/FakeMoviePlayer).
class MoviePlayerFactory {
 public:
  MoviePlayerFactory() = default;
  virtual ~MoviePlayerFactory() = default;
  MoviePlayerFactory(const MoviePlayerFactory&) = delete;
  MoviePlayerFactory& operator=(const MoviePlayerFactory&) = delete;

  virtual std::unique_ptr<MoviePlayer> moviePlayerWithContentURL(const QUrl& url) = 0;

  static MoviePlayerFactory& current();
  // nullptr restores the Qt Multimedia factory.
  static void setCurrent(MoviePlayerFactory* factory);
};
