/*
 * Wraps each address in a new MultimediaAudioStream that the caller owns.
 */
#include "Platform/Media/MultimediaAudioStreamFactory.h"

#include "Platform/Media/MultimediaAudioStream.h"

std::unique_ptr<AudioStream> MultimediaAudioStreamFactory::streamWithUrl(const QUrl& url) {
  return std::make_unique<MultimediaAudioStream>(url);
}
