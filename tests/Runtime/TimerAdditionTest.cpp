// Moving a repeating timer's next firing, and pausing and resuming it with the Addition helpers.

#include "Platform/Runtime/Addition.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

namespace {

// The clock is declared before the timer, so it exists first and is destroyed last; the timer
// never outlives the virtual time it runs on.
struct TimerAddition : testing::Test {
  ScopedVirtualScheduler clock;
  DispatchTimer timer;
  QList<qint64> firedAt;
  TimerAddition() {
    timer.setEventHandler([this] { firedAt << clock.nowMs(); });
  }
};

TEST_F(TimerAddition, MovingTheNextFiringShiftsTheWholeRhythm) {
  timer.start(1000, 1000);
  clock.advance(500);
  // At 500 the next firing moves to 500 + 200 = 700, and the interval of 1000 then counts from
  // there: 1700 and 2700 fall within the 3000 reached.
  timer.setNextFireDelay(200);
  clock.advance(2500);
  EXPECT_EQ(firedAt, (QList<qint64>{700, 1700, 2700}));
}

TEST_F(TimerAddition, APausedTimerStaysRunningButNeverFiresUntilResumed) {
  timer.start(1000, 1000);
  Addition::pauseTimer(timer);
  clock.advance(3'600'000);
  EXPECT_TRUE(firedAt.isEmpty());
  EXPECT_TRUE(timer.isRunning());

  // The interval is in seconds: from 3'600'000 the firing is due at 3'602'500, so advancing 2499
  // stops one millisecond short.
  Addition::resumeTimerAfterTimeInterval(timer, 2.5);
  clock.advance(2499);
  EXPECT_TRUE(firedAt.isEmpty());
  clock.advance(2001);
  EXPECT_EQ(firedAt, (QList<qint64>{3'602'500, 3'603'500, 3'604'500}));

  Addition::pauseTimer(timer);
  clock.advance(10'000);
  Addition::resumeTimer(timer);
  // Runs what is already due without moving the clock, which stands at 3'604'500 + 10'000 =
  // 3'614'500.
  clock.runPending();
  EXPECT_EQ(firedAt.size(), 4) << "resumed: fires at once";
  EXPECT_EQ(firedAt.last(), 3'614'500);
}

TEST_F(TimerAddition, AHandlerMayPauseItsOwnTimer) {
  timer.setEventHandler([this] {
    firedAt << clock.nowMs();
    Addition::pauseTimer(timer);
  });
  timer.start(100, 100);
  clock.advance(1000);
  EXPECT_EQ(firedAt, QList<qint64>{100});
}

TEST_F(TimerAddition, NothingHappensToATimerThatNoLongerRuns) {
  timer.start(100, 100);
  timer.cancel();
  Addition::resumeTimer(timer);
  Addition::resumeTimerAfterTimeInterval(timer, 1);
  clock.advance(5000);
  EXPECT_TRUE(firedAt.isEmpty());
  EXPECT_FALSE(timer.isRunning()) << "a cancelled timer is not revived";

  // The clock already stands at 5000, so this single firing is due at 5100.
  timer.start(100);  // one-shot: done once it has fired
  clock.advance(100);
  Addition::resumeTimerAfterTimeInterval(timer, 1);
  clock.advance(5000);
  EXPECT_EQ(firedAt, QList<qint64>{5100});
  EXPECT_FALSE(timer.isRunning());
}

}  // namespace
