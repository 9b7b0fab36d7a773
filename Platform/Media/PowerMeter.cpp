/*
 * Keeps a ring of squared samples and a running sum per channel, so adding a frame costs the same
 * whatever the window's length. addFrames only maintains the sums; update turns them into
 * decibels, and averagePower answers that stored reading.
 */
#include "Platform/Media/PowerMeter.h"

#include <algorithm>
#include <cmath>

PowerMeter::PowerMeter(int channels, int windowFrames)
    : channels_(std::max(1, channels)),
      windowFrames_(std::max(1, windowFrames)),
      squares_(size_t(channels_) * size_t(windowFrames_), 0),
      sums_(size_t(channels_), 0),
      readings_(size_t(channels_), kFloorDb) {}

void PowerMeter::addFrames(const qint16* interleaved, qint64 frames) {
  for (qint64 f = 0; f < frames; ++f) {
    // This slot holds the frame leaving the window, or zeros while the window is still filling, so
    // subtracting it is right in both cases.
    qint64* slot = &squares_[size_t(nextFrame_) * size_t(channels_)];
    for (int c = 0; c < channels_; ++c) {
      const qint64 sample = interleaved[f * channels_ + c];
      const qint64 square = sample * sample;
      // Integer sums: the window's total stays exact however long the recording runs.
      sums_[size_t(c)] += square - slot[c];
      slot[c] = square;
    }
    nextFrame_ = (nextFrame_ + 1) % windowFrames_;
    filledFrames_ = std::min<qint64>(filledFrames_ + 1, windowFrames_);
  }
}

void PowerMeter::update() {
  for (int c = 0; c < channels_; ++c) {
    if (filledFrames_ == 0 || sums_[size_t(c)] == 0) {
      readings_[size_t(c)] = kFloorDb;
      continue;
    }
    // Dividing by the frames held, not the window's size, keeps an early reading from being too
    // low. A steady 16384 gives a ratio of 0.25, about -6.02 dB.
    const double meanSquare = double(sums_[size_t(c)]) / double(filledFrames_);
    const double decibels = 10.0 * std::log10(meanSquare / (32768.0 * 32768.0));
    readings_[size_t(c)] = float(std::clamp(decibels, double(kFloorDb), 0.0));
  }
}

float PowerMeter::averagePower(int channel) const {
  if (channel < 0 || channel >= channels_) return kFloorDb;
  return readings_[size_t(channel)];
}

void PowerMeter::reset() {
  std::fill(squares_.begin(), squares_.end(), 0);
  std::fill(sums_.begin(), sums_.end(), 0);
  std::fill(readings_.begin(), readings_.end(), kFloorDb);
  filledFrames_ = 0;
  nextFrame_ = 0;
}

double PowerMeter::linearLevel(double decibels) { return std::pow(10.0, 0.05 * decibels); }
