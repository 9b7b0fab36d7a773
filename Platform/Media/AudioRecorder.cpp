/*
 * Chooses who makes a recorder: an installed process-wide factory gets the request as it came,
 * otherwise MultimediaBackend is asked.
 */
#include "Platform/Media/AudioRecorder.h"

#include "Platform/Media/MultimediaBackend.h"

namespace {
AudioRecorder::Factory& installedFactory() {
  static AudioRecorder::Factory factory;
  return factory;
}
}  // namespace

AudioRecorder::~AudioRecorder() = default;

std::unique_ptr<AudioRecorder> AudioRecorder::create(const QString& path, const AudioRecorderSettings& settings,
                                                     QString* errorOUT) {
  if (installedFactory()) return installedFactory()(path, settings, errorOUT);
  // This check guards the built-in recorder alone; an installed factory has to judge the settings
  // itself.
  const QString unsupported = settings.unsupportedReason();
  if (!unsupported.isEmpty()) {
    if (errorOUT) *errorOUT = unsupported;
    return nullptr;
  }
  return MultimediaBackend::captureRecorder(path, settings);
}

void AudioRecorder::setFactory(Factory factory) { installedFactory() = std::move(factory); }
