/*
 * Makes a new MultimediaMoviePlayer for each call and hands its ownership to the caller.
 */
#include "Platform/Media/Multimedia/MultimediaMoviePlayerFactory.h"

#include "Platform/Media/Multimedia/MultimediaMoviePlayer.h"

std::unique_ptr<MoviePlayer> MultimediaMoviePlayerFactory::moviePlayerWithContentURL(const QUrl& url) {
  return std::make_unique<MultimediaMoviePlayer>(url);
}
