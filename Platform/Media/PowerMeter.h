#pragma once

#include <QtGlobal>

#include <vector>

// The recorder's level meter: the average power of each channel over the last `windowFrames`
// frames of 16-bit samples, in decibels relative to full scale (an RMS of 32768 is 0 dB), never
// below kFloorDb. Samples stream in with addFrames; update takes the reading that averagePower
// answers until the next update, as a phone recorder's updateMeters does.
class PowerMeter {
 public:
  static constexpr float kFloorDb = -160.0f;

  PowerMeter(int channels, int windowFrames);

  void addFrames(const qint16* interleaved, qint64 frames);
  void update();
  float averagePower(int channel) const;
  // Forgets every sample and reading: the next update reads the floor.
  void reset();

  int windowFrames() const { return windowFrames_; }

  // The linear amplitude of a power in decibels: 10^(0.05 dB), so 0 dB is 1 and -20 dB is 0.1.
  static double linearLevel(double decibels);

 private:
  int channels_;
  int windowFrames_;
  // The squares of the last window's samples, frame by frame, and their sums per channel.
  std::vector<qint64> squares_;
  std::vector<qint64> sums_;
  qint64 filledFrames_ = 0;
  qint64 nextFrame_ = 0;
  std::vector<float> readings_;
};
