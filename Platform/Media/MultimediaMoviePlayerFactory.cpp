/*
 * Wraps each address in a new MultimediaMoviePlayer that the caller owns.
 */
#include "Platform/Media/MultimediaMoviePlayerFactory.h"

#include "Platform/Media/MultimediaMoviePlayer.h"

std::unique_ptr<MoviePlayer> MultimediaMoviePlayerFactory::moviePlayerWithContentURL(const QUrl& url) {
  return std::make_unique<MultimediaMoviePlayer>(url);
}
