#pragma once

#include "Platform/Media/AudioStreamFactory.h"

// Streams on Qt Multimedia: a QMediaPlayer with its QAudioOutput, on the gstreamer back end that
// the application's main selects (QT_MEDIA_BACKEND=gstreamer).
class MultimediaAudioStreamFactory : public AudioStreamFactory {
 public:
  std::unique_ptr<AudioStream> streamWithUrl(const QUrl& url) override;
};
