#include "Platform/Media/MoviePlayerFactory.h"

#include "Platform/Media/MultimediaMoviePlayerFactory.h"

namespace {
MoviePlayerFactory* installedMoviePlayerFactory = nullptr;
}  // namespace

MoviePlayerFactory& MoviePlayerFactory::current() {
  if (installedMoviePlayerFactory) return *installedMoviePlayerFactory;
  static MultimediaMoviePlayerFactory multimedia;
  return multimedia;
}

void MoviePlayerFactory::setCurrent(MoviePlayerFactory* factory) { installedMoviePlayerFactory = factory; }
