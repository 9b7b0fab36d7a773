/*
 * Turns scheduler time into frames: startCapture notes the clock, and collectPending asks the
 * source for the frames that have come due since and passes them on in one block. feed skips the
 * clock and hands its bytes straight to the same receivePcm.
 */
#include "Platform/Media/SyntheticAudioRecorder.h"

#include "Platform/Runtime/Scheduler.h"

#include <QtEndian>

SyntheticAudioRecorder::SyntheticAudioRecorder(QString path, AudioRecorderSettings settings, Source source)
    : PcmFileRecorder(std::move(path), std::move(settings)), source_(std::move(source)) {}

void SyntheticAudioRecorder::feed(const QByteArray& pcm) { receivePcm(pcm.constData(), pcm.size()); }

bool SyntheticAudioRecorder::startCapture(QString*) {
  startMs_ = Scheduler::current().nowMs();
  generatedFrames_ = 0;
  return true;
}

void SyntheticAudioRecorder::collectPending() {
  if (!source_ || !isRecording()) return;
  const int rate = settings().sampleRate;
  const int channels = settings().numberOfChannels;
  // Counted from the start, not from the last call, so rounding down never adds up: at 44100 Hz, 1
  // ms gives 44 frames and 10 ms gives 441.
  const qint64 due = (Scheduler::current().nowMs() - startMs_) * rate / 1000;
  if (due <= generatedFrames_) return;
  QByteArray pcm(int((due - generatedFrames_) * channels * 2), Qt::Uninitialized);
  char* out = pcm.data();
  for (qint64 frame = generatedFrames_; frame < due; ++frame) {
    for (int c = 0; c < channels; ++c) {
      qToLittleEndian<qint16>(source_(frame, c), out);
      out += 2;
    }
  }
  generatedFrames_ = due;
  receivePcm(pcm.constData(), pcm.size());
}

AudioRecorder::Factory SyntheticAudioRecorder::factory(Source source, SyntheticAudioRecorder** lastMade) {
  return [source, lastMade](const QString& path, const AudioRecorderSettings& settings,
                            QString* errorOUT) -> std::unique_ptr<AudioRecorder> {
    const QString unsupported = settings.unsupportedReason();
    if (!unsupported.isEmpty()) {
      if (errorOUT) *errorOUT = unsupported;
      return nullptr;
    }
    auto recorder = std::make_unique<SyntheticAudioRecorder>(path, settings, source);
    // The caller owns the recorder; this raw pointer is good only while that recorder lives.
    if (lastMade) *lastMade = recorder.get();
    return recorder;
  };
}
