#pragma once

#include "Platform/Media/AudioRecorder.h"
#include "Platform/Media/CafFileWriter.h"
#include "Platform/Media/PowerMeter.h"

#include <QByteArray>

// What every recorder of ours shares: the recording file, the meters and the clock counted in
// frames. A subclass only starts and stops its source of samples and hands what arrives to
// receivePcm.
class PcmFileRecorder : public AudioRecorder {
 public:
  PcmFileRecorder(QString path, AudioRecorderSettings settings);
  ~PcmFileRecorder() override;

  QString path() const override { return path_; }
  const AudioRecorderSettings& settings() const override { return settings_; }

  bool prepareToRecord() override;
  bool record() override;
  void stop() override;
  bool deleteRecording() override;
  bool isRecording() const override { return recording_; }
  double currentTime() override;

  bool isMeteringEnabled() const override { return metering_; }
  void setMeteringEnabled(bool enabled) override { metering_ = enabled; }
  void updateMeters() override;
  float averagePowerForChannel(int channel) const override;

  QString lastError() const override { return lastError_; }

  qint64 framesRecorded() const { return frames_; }

 protected:
  // Starts the source; false with lastError set when it cannot.
  virtual bool startCapture(QString* errorOUT) = 0;
  // Stops the source after handing over what it still holds.
  virtual void stopCapture() = 0;
  // Brings what the source has ready into the recording before the clock or the meters are read.
  virtual void collectPending() {}

  // Interleaved 16-bit little-endian PCM from the source; split frames are joined across calls.
  void receivePcm(const char* data, qint64 bytes);

 private:
  void fail(const QString& error);

  QString path_;
  AudioRecorderSettings settings_;
  CafFileWriter writer_;
  PowerMeter meter_;
  QByteArray partialFrame_;
  qint64 frames_ = 0;
  bool prepared_ = false;
  bool recording_ = false;
  bool metering_ = false;
  QString lastError_;
};
