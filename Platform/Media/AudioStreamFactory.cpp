/*
 * Looks up the factory at each call, preferring the installed pointer; that pointer is not owned,
 * so reset it before its factory dies.
 */
#include "Platform/Media/AudioStreamFactory.h"

#include "Platform/Media/MultimediaBackend.h"

namespace {
AudioStreamFactory* installedAudioStreamFactory = nullptr;
}  // namespace

AudioStreamFactory& AudioStreamFactory::current() {
  if (installedAudioStreamFactory) return *installedAudioStreamFactory;
  return MultimediaBackend::audioStreamFactory();
}

void AudioStreamFactory::setCurrent(AudioStreamFactory* factory) { installedAudioStreamFactory = factory; }
