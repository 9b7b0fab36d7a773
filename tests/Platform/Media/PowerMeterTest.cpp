/*
 * Checks how PowerMeter turns 16-bit stereo samples into decibels of full scale, against values
 * worked out by hand. The meter tests build interleaved frames with stereo(), pass them to
 * addFrames() and call update() before reading averagePower(), because added frames show in a
 * reading only after an update. The last test converts decibels to a linear level and needs no
 * meter.
 */
#include "Platform/Media/PowerMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Holds twenty whole periods of the 50-frame sine and an even number of alternating samples, so a
// full window averages them without a remainder.
constexpr int kWindow = 1000;

// `frames` stereo frames, channel 0 from `left`, channel 1 from `right`.
std::vector<qint16> stereo(int frames, const std::function<qint16(int)>& left, const std::function<qint16(int)>& right) {
  std::vector<qint16> out;
  for (int f = 0; f < frames; ++f) {
    out.push_back(left(f));
    out.push_back(right(f));
  }
  return out;
}

qint16 silence(int) { return 0; }

TEST(PowerMeter, ReadsChannelPowerInDecibelsOfFullScale) {
  struct Case {
    const char* name;
    std::function<qint16(int)> left;
    double expectedDb;
  };
  // Expected values are 20 log10(RMS / 32768). The single step is 1 in half its samples, hence a
  // mean square of 0.5.
  const Case cases[] = {
      {"silence reads the floor", silence, -160.0},
      {"full-scale square wave", [](int f) { return qint16(f % 2 ? 32767 : -32767); }, 20 * std::log10(32767.0 / 32768)},
      {"half-scale square wave", [](int f) { return qint16(f % 2 ? 16384 : -16384); }, -6.0206},
      // A sine's RMS is its amplitude over the square root of two: 3 dB below a square wave.
      {"sine at a tenth of full scale",
       [](int f) { return qint16(std::lround(3276.8 * std::sin(2 * M_PI * f / 50.0))); }, -23.0103},
      {"a single step of one", [](int f) { return qint16(f % 2); }, 10 * std::log10(0.5 / (32768.0 * 32768.0))},
  };
  for (const Case& c : cases) {
    PowerMeter meter(2, kWindow);
    const auto samples = stereo(kWindow, c.left, silence);
    meter.addFrames(samples.data(), kWindow);
    meter.update();
    EXPECT_NEAR(meter.averagePower(0), c.expectedDb, 0.01) << c.name;
    EXPECT_FLOAT_EQ(meter.averagePower(1), PowerMeter::kFloorDb) << c.name << ": the silent channel";
  }
}

TEST(PowerMeter, AveragesOnlyTheLastWindowOfFrames) {
  PowerMeter meter(2, kWindow);
  const auto loud = stereo(kWindow, [](int f) { return qint16(f % 2 ? 16384 : -16384); }, silence);
  const auto quiet = stereo(kWindow / 2, silence, silence);
  meter.addFrames(loud.data(), kWindow);
  // The window now holds 500 silent and 500 loud frames: half the power, which is 10 log10(0.5) =
  // -3.0103 dB.
  meter.addFrames(quiet.data(), kWindow / 2);
  meter.update();
  EXPECT_NEAR(meter.averagePower(0), -6.0206 - 3.0103, 0.01) << "half the window is loud";
  meter.addFrames(quiet.data(), kWindow / 2);
  meter.update();
  EXPECT_FLOAT_EQ(meter.averagePower(0), PowerMeter::kFloorDb) << "the loud frames left the window";
}

TEST(PowerMeter, AReadingHoldsUntilTheNextUpdateAndResetForgetsAll) {
  PowerMeter meter(2, kWindow);
  const auto loud = stereo(10, [](int) { return qint16(32767); }, [](int) { return qint16(32767); });
  meter.addFrames(loud.data(), 10);
  EXPECT_FLOAT_EQ(meter.averagePower(0), PowerMeter::kFloorDb) << "nothing read before update";
  meter.update();
  const float reading = meter.averagePower(0);
  // Ten frames at 32767 read about -0.0003 dB; spread over the whole window of 1000 they would
  // read about -20 dB.
  EXPECT_GT(reading, -0.01f) << "fewer frames than a window average over those present";
  meter.addFrames(stereo(kWindow, silence, silence).data(), kWindow);
  EXPECT_FLOAT_EQ(meter.averagePower(0), reading);
  meter.reset();
  meter.update();
  EXPECT_FLOAT_EQ(meter.averagePower(0), PowerMeter::kFloorDb);
  EXPECT_FLOAT_EQ(meter.averagePower(2), PowerMeter::kFloorDb) << "no such channel";
}

TEST(PowerMeter, LinearLevelOfDecibels) {
  const std::pair<double, double> cases[] = {{0, 1.0}, {-20, 0.1}, {-6.0206, 0.5}, {-160, 1e-8}};
  // The tolerance scales with the level, since a fixed one of 1e-4 would accept 0 for 1e-8.
  for (auto [db, level] : cases) EXPECT_NEAR(PowerMeter::linearLevel(db), level, level * 1e-4) << db << " dB";
}

}  // namespace
