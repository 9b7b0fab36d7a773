#include "Platform/Media/MoviePlayerFactory.h"

#include "Platform/Media/MultimediaMoviePlayerFactory.h"

namespace {
MoviePlayerFactory* installed = nullptr;
}  // namespace

MoviePlayerFactory& MoviePlayerFactory::current() {
  if (installed) return *installed;
  static MultimediaMoviePlayerFactory multimedia;
  return multimedia;
}

void MoviePlayerFactory::setCurrent(MoviePlayerFactory* factory) { installed = factory; }
