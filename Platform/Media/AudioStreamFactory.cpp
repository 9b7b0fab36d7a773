#include "Platform/Media/AudioStreamFactory.h"

#include "Platform/Media/MultimediaAudioStreamFactory.h"

namespace {
AudioStreamFactory* installedAudioStreamFactory = nullptr;
}  // namespace

AudioStreamFactory& AudioStreamFactory::current() {
  if (installedAudioStreamFactory) return *installedAudioStreamFactory;
  static MultimediaAudioStreamFactory multimedia;
  return multimedia;
}

void AudioStreamFactory::setCurrent(AudioStreamFactory* factory) { installedAudioStreamFactory = factory; }
