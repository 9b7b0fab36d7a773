#pragma once

#include "Platform/Media/MoviePlayerFactory.h"

// Players on Qt Multimedia: a QMediaPlayer drawing into a QVideoWidget, on the gstreamer back end
// that the application's main selects (QT_MEDIA_BACKEND=gstreamer).
class MultimediaMoviePlayerFactory : public MoviePlayerFactory {
 public:
  std::unique_ptr<MoviePlayer> moviePlayerWithContentURL(const QUrl& url) override;
};
