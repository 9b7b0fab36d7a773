#pragma once

#include "Platform/Media/AudioStream.h"

#include <QUrl>

#include <memory>

// Makes the stream for a clip's address (http(s), file or qrc). The one in force is the Qt
// Multimedia one unless a test installed another (tests/support/FakeAudioStream).
class AudioStreamFactory {
 public:
  AudioStreamFactory() = default;
  virtual ~AudioStreamFactory() = default;
  AudioStreamFactory(const AudioStreamFactory&) = delete;
  AudioStreamFactory& operator=(const AudioStreamFactory&) = delete;

  virtual std::unique_ptr<AudioStream> streamWithUrl(const QUrl& url) = 0;

  static AudioStreamFactory& current();
  // nullptr restores the Qt Multimedia factory.
  static void setCurrent(AudioStreamFactory* factory);
};
