/*
 * Makes a new MultimediaAudioStream for each call and hands its ownership to the caller.
 */
#include "Platform/Media/Multimedia/MultimediaAudioStreamFactory.h"

#include "Platform/Media/Multimedia/MultimediaAudioStream.h"

std::unique_ptr<AudioStream> MultimediaAudioStreamFactory::streamWithUrl(const QUrl& url) {
  return std::make_unique<MultimediaAudioStream>(url);
}
