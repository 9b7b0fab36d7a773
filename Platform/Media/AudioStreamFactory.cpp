#include "Platform/Media/AudioStreamFactory.h"

#include "Platform/Media/MultimediaAudioStreamFactory.h"

namespace {
AudioStreamFactory* installed = nullptr;
}  // namespace

AudioStreamFactory& AudioStreamFactory::current() {
  if (installed) return *installed;
  static MultimediaAudioStreamFactory multimedia;
  return multimedia;
}

void AudioStreamFactory::setCurrent(AudioStreamFactory* factory) { installed = factory; }
