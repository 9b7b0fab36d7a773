/*
 * Returns the installed factory, or the MultimediaBackend one when the pointer is null; the caller
 * of setCurrent() keeps ownership and must keep the factory alive.
 */
#include "Platform/Media/MoviePlayerFactory.h"

#include "Platform/Media/MultimediaBackend.h"

namespace {
MoviePlayerFactory* installedMoviePlayerFactory = nullptr;
}  // namespace

MoviePlayerFactory& MoviePlayerFactory::current() {
  if (installedMoviePlayerFactory) return *installedMoviePlayerFactory;
  return MultimediaBackend::moviePlayerFactory();
}

void MoviePlayerFactory::setCurrent(MoviePlayerFactory* factory) { installedMoviePlayerFactory = factory; }
