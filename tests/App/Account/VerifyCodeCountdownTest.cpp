#include "App/Account/VerifyCodeCountdown.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The countdown alone on virtual time, recording what a page would show. Its ticks, which the app
// runs on the worker pool, wait here until the test runs them, so a tick's place among the page's
// own steps is the test's choice.
class VerifyCodeCountdownTest : public ::testing::Test {
 protected:
  VerifyCodeCountdownTest()
      : countdown(std::make_unique<VerifyCodeCountdown>(
            nullptr, [this](std::function<void()> tick) { heldTicks.push_back(std::move(tick)); })) {
    countdown->setTickBlock([this](qint64 seconds) { shown << QString::number(seconds); });
    countdown->setEndedBlock([this] { shown << "ended"; });
    countdown->setIdleBlock([this] { shown << "idle"; });
  }
  // Runs the held ticks; what they hand to the main queue waits for runPending().
  void runHeldTicks() {
    while (!heldTicks.empty()) {
      auto tick = std::move(heldTicks.front());
      heldTicks.pop_front();
      tick();
    }
  }
  void advanceMs(qint64 ms) {
    clock.advance(ms);
    runHeldTicks();
    clock.runPending();
  }
  void advanceSeconds(int seconds) {
    for (int i = 0; i < seconds; ++i) advanceMs(1000);
  }
  // Starts and lets the first tick, due at once, arrive.
  void start() {
    countdown->start();
    advanceMs(0);
  }
  static QStringList countingDown(int from, int to) {
    QStringList seconds;
    for (int s = from; s >= to; --s) seconds << QString::number(s);
    return seconds;
  }

  ScopedVirtualScheduler clock;
  std::deque<std::function<void()>> heldTicks;
  std::unique_ptr<VerifyCodeCountdown> countdown;
  QStringList shown;
};

TEST_F(VerifyCodeCountdownTest, CountsFiftyNineSecondsFromTheFirstTickAtOnceThenEndsAndIsIdleHalfASecondLater) {
  start();
  EXPECT_EQ(shown, QStringList{"59"});
  EXPECT_TRUE(countdown->isRunning());
  EXPECT_EQ(countdown->timeout(), 58);

  advanceSeconds(58);
  EXPECT_EQ(shown, countingDown(59, 1));
  advanceSeconds(1);
  EXPECT_EQ(shown.last(), "ended");
  EXPECT_FALSE(countdown->isRunning());
  advanceMs(499);
  EXPECT_EQ(shown.last(), "ended");
  advanceMs(1);
  EXPECT_EQ(shown, countingDown(59, 1) << "ended" << "idle");

  // Nothing ticks any more.
  advanceSeconds(3);
  EXPECT_EQ(shown.size(), 61);
}

TEST_F(VerifyCodeCountdownTest, StartingAgainReplacesTheRunningCountdownSoOnlyOneTicks) {
  start();
  advanceSeconds(10);
  ASSERT_EQ(shown.last(), "49");
  shown.clear();
  // Tapped or reopened twice within the same second.
  countdown->start();
  countdown->start();
  advanceMs(0);
  advanceSeconds(3);
  EXPECT_EQ(shown, countingDown(59, 56));
}

TEST_F(VerifyCodeCountdownTest, ATickOfAReplacedRunLowersNothingOfTheNewRun) {
  start();
  advanceSeconds(4);
  ASSERT_EQ(shown.last(), "55");
  shown.clear();
  // The old run's tick is due and queued on the pool when the page starts a new run; it reaches
  // the pool only after the restart.
  clock.advance(1000);
  countdown->start();
  runHeldTicks();
  clock.runPending();
  advanceMs(0);
  EXPECT_EQ(countdown->timeout(), 58);
  EXPECT_EQ(shown, QStringList{"59"});
  advanceSeconds(2);
  EXPECT_EQ(shown, countingDown(59, 57));
}

TEST_F(VerifyCodeCountdownTest, TwoCountdownsCountApart) {
  VerifyCodeCountdown other(nullptr, [this](std::function<void()> tick) { heldTicks.push_back(std::move(tick)); });
  QStringList otherShown;
  other.setTickBlock([&otherShown](qint64 seconds) { otherShown << QString::number(seconds); });
  start();
  advanceSeconds(10);
  other.start();
  advanceMs(0);
  advanceSeconds(2);
  EXPECT_EQ(shown.last(), "47");
  EXPECT_EQ(otherShown, countingDown(59, 57));
  other.stop();
  advanceSeconds(1);
  EXPECT_EQ(shown.last(), "46") << "stopping one leaves the other running";
}

TEST_F(VerifyCodeCountdownTest, StopEndsTheCountdownAtItsNextTickAndATickReadBeforeTheStopIsNotShown) {
  start();
  advanceSeconds(5);
  ASSERT_EQ(shown.last(), "54");
  countdown->stop();
  EXPECT_EQ(countdown->timeout(), 0);
  EXPECT_TRUE(countdown->isRunning());
  advanceSeconds(1);
  EXPECT_EQ(shown.last(), "ended");
  advanceMs(500);
  EXPECT_EQ(shown.last(), "idle");

  // A tick lowered on the pool just before the page stopped the countdown: it arrives after the
  // stop and must not bring the seconds back.
  shown.clear();
  start();
  clock.advance(1000);
  runHeldTicks();
  countdown->stop();
  clock.runPending();
  EXPECT_EQ(shown, QStringList{"59"});
  advanceSeconds(1);
  EXPECT_EQ(shown, QStringList({"59", "ended"}));
}

TEST_F(VerifyCodeCountdownTest, ARestartWithinTheHalfSecondAfterTheEndIsNotMadeIdleByTheOldCountdown) {
  start();
  advanceSeconds(59);
  ASSERT_EQ(shown.last(), "ended");
  shown.clear();
  advanceMs(200);
  start();
  advanceMs(300);
  EXPECT_EQ(shown, QStringList{"59"});
}

TEST_F(VerifyCodeCountdownTest, ACountdownThatGoesAwayMidwayCallsNothingMore) {
  start();
  advanceSeconds(3);
  // A tick on its way to the main queue when the page goes.
  clock.advance(1000);
  runHeldTicks();
  countdown.reset();
  advanceSeconds(60);
  EXPECT_EQ(shown, countingDown(59, 56));
}

}  // namespace
