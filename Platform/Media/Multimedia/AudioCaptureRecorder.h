#pragma once

#include "Platform/Media/PcmFileRecorder.h"

#include <QAudioDevice>
#include <QPointer>

#include <memory>

class QAudioSource;
class QIODevice;

// Records from an audio input device (the system's default unless one is given) through
// QAudioSource, asking it for the settings' format; the sound server converts when the device's
// own format differs. Samples arrive on the main thread's event loop.
class AudioCaptureRecorder : public PcmFileRecorder {
 public:
  AudioCaptureRecorder(QString path, AudioRecorderSettings settings, QAudioDevice device = QAudioDevice());
  ~AudioCaptureRecorder() override;

 protected:
  bool startCapture(QString* errorOUT) override;
  void stopCapture() override;
  void collectPending() override;

 private:
  QAudioDevice device_;
  std::unique_ptr<QAudioSource> source_;
  QPointer<QIODevice> input_;
};
