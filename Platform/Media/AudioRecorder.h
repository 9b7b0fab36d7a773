#pragma once

#include "Platform/Media/AudioRecorderSettings.h"

#include <QString>

#include <functional>
#include <memory>

// A recorder made for one file and one set of settings, shaped after the phone's: prepare creates
// the file, record starts (preparing first when needed), stop ends the recording and finishes the
// file, deleteRecording removes the file. The current time counts the frames recorded since record
// (0 when stopped), never the wall clock. With metering on, updateMeters takes the average power of
// each channel over the last meter window, read with averagePowerForChannel (floor -160 dB).
class AudioRecorder {
 public:
  static constexpr float kMeterFloorDb = -160.0f;

  // Makes a recorder: the capture-device one unless a factory was installed (tests install a
  // synthetic one). Nothing, and a reason in errorOUT, when the settings cannot be recorded.
  using Factory = std::function<std::unique_ptr<AudioRecorder>(const QString& path, const AudioRecorderSettings& settings,
                                                               QString* errorOUT)>;
  static std::unique_ptr<AudioRecorder> create(const QString& path, const AudioRecorderSettings& settings,
                                               QString* errorOUT = nullptr);
  // An empty factory restores the capture-device one.
  static void setFactory(Factory factory);

  virtual ~AudioRecorder();

  virtual QString path() const = 0;
  virtual const AudioRecorderSettings& settings() const = 0;

  virtual bool prepareToRecord() = 0;
  virtual bool record() = 0;
  virtual void stop() = 0;
  // Removes the file; a recording in progress goes on writing nothing until it is stopped.
  virtual bool deleteRecording() = 0;
  virtual bool isRecording() const = 0;
  // Seconds recorded since record; 0 when not recording.
  virtual double currentTime() = 0;

  virtual bool isMeteringEnabled() const = 0;
  virtual void setMeteringEnabled(bool enabled) = 0;
  virtual void updateMeters() = 0;
  // Decibels relative to full scale, from kMeterFloorDb to 0; the floor without metering or sound.
  virtual float averagePowerForChannel(int channel) const = 0;

  // The last failure (preparing, starting the device, writing the file), empty when none.
  virtual QString lastError() const = 0;
};

// Installs a recorder factory for its lifetime, then restores the capture-device one.
class ScopedAudioRecorderFactory {
 public:
  explicit ScopedAudioRecorderFactory(AudioRecorder::Factory factory) { AudioRecorder::setFactory(std::move(factory)); }
  ~ScopedAudioRecorderFactory() { AudioRecorder::setFactory({}); }
  ScopedAudioRecorderFactory(const ScopedAudioRecorderFactory&) = delete;
  ScopedAudioRecorderFactory& operator=(const ScopedAudioRecorderFactory&) = delete;
};
