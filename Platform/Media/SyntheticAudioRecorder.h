#pragma once

#include "Platform/Media/PcmFileRecorder.h"

#include <functional>

// A recorder without a device, for tests and machines without a microphone. Samples come either
// from feed(), or from a source function asked for every frame that the scheduler's clock says is
// due since record(), so a screen test drives the recorder's time with the virtual scheduler:
// 1.5 s of virtual time after record() the recorder has recorded 1.5 s of frames.
class SyntheticAudioRecorder : public PcmFileRecorder {
 public:
  // The sample of `channel` at `frame` (frames counted from record()).
  using Source = std::function<qint16(qint64 frame, int channel)>;

  SyntheticAudioRecorder(QString path, AudioRecorderSettings settings, Source source = {});

  // Interleaved 16-bit little-endian PCM, recorded only while recording.
  void feed(const QByteArray& pcm);

  // A factory for AudioRecorder::setFactory that makes recorders on `source` and keeps the last
  // one made in `*lastMade` (when given), so a test can reach the recorder a screen made.
  static AudioRecorder::Factory factory(Source source, SyntheticAudioRecorder** lastMade = nullptr);

 protected:
  bool startCapture(QString* errorOUT) override;
  void stopCapture() override {}
  void collectPending() override;

 private:
  Source source_;
  qint64 startMs_ = 0;
  qint64 generatedFrames_ = 0;
};
