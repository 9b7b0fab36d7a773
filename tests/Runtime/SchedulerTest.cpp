/*
 * Checks the virtual clock, the main queue, the timer built on the scheduler, and the scheduler
 * that uses Qt's event loop. Under a virtual clock work waits until advance or runPending is
 * called, so firing times can be compared exactly and no test has to sleep. The clock becomes the
 * current scheduler when it is constructed, so it must exist before the work is queued. Two tests
 * use the real event loop instead.
 */
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/QtScheduler.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <QThread>
#include <QTimer>

TEST(VirtualScheduler, RunsDueWorkInTimeOrderAndMovesTheClock) {
  ScopedVirtualScheduler clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
  QStringList order;
  clock.schedule(300, [&] { order << QString("c@%1").arg(clock.nowMs()); });
  clock.schedule(100, [&] { order << QString("a@%1").arg(clock.nowMs()); });
  // Due at the same time as the one before, so the order of scheduling decides. Both read 100 and
  // not 299: the clock stops at each due time on its way to the target.
  clock.schedule(100, [&] { order << QString("b@%1").arg(clock.nowMs()); });

  clock.advance(299);
  EXPECT_EQ(order, QStringList({"a@100", "b@100"}));
  EXPECT_EQ(clock.nowMs(), 299);
  clock.advance(1);
  EXPECT_EQ(order, QStringList({"a@100", "b@100", "c@300"}));
  EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 3, 1), QTime(12, 0)).addMSecs(300));
}

TEST(VirtualScheduler, InstallsItselfForItsScopeOnly) {
  Scheduler* before = &Scheduler::current();
  {
    ScopedVirtualScheduler clock;
    EXPECT_EQ(&Scheduler::current(), &clock);
  }
  EXPECT_EQ(&Scheduler::current(), before);
  EXPECT_EQ(before, &QtScheduler::sharedInstance());
}

TEST(MainQueue, RunsAfterTheCurrentTurnInOrderAndDrainsWithVirtualTime) {
  ScopedVirtualScheduler clock;
  QStringList order;
  MainQueue::async([&] {
    order << "first";
    // Queued while the first block runs, so it goes behind the second one, which was already
    // waiting. The same runPending call still reaches it.
    MainQueue::async([&] { order << "queued by first"; });
  });
  MainQueue::async([&] { order << "second"; });
  order << "caller";
  EXPECT_EQ(order, QStringList({"caller"}));

  clock.runPending();
  EXPECT_EQ(order, QStringList({"caller", "first", "second", "queued by first"}));
}

TEST(MainQueue, WorkFromAnotherThreadRunsOnTheMainThread) {
  ScopedVirtualScheduler clock;
  bool ranOnMain = false;
  QThread* worker = QThread::create([&] { MainQueue::async([&] { ranOnMain = MainQueue::isMainThread(); }); });
  worker->start();
  // The worker must have queued its block before runPending, or there would be nothing to run.
  worker->wait();
  delete worker;
  clock.runPending();
  EXPECT_TRUE(ranOnMain);
}

TEST(MainQueue, RealEventLoopDeliversWork) {
  bool ran = false;
  MainQueue::async([&] { ran = true; });
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

// Gives each test a timer on a virtual clock and a list of firing times. The clock is declared
// first, so it is installed before the timer exists and outlives it.
class DispatchTimerTest : public ::testing::Test {
 protected:
  ScopedVirtualScheduler clock;
  DispatchTimer timer;
  QList<qint64> firedAt;
  void SetUp() override {
    timer.setEventHandler([this] { firedAt << clock.nowMs(); });
  }
};

TEST_F(DispatchTimerTest, OneShotFiresOnceAndStops) {
  timer.start(60000);
  EXPECT_TRUE(timer.isRunning());
  clock.advance(59999);
  EXPECT_TRUE(firedAt.isEmpty());
  // Moves on to 179999, far past the due time, and still finds a single firing.
  clock.advance(120000);
  EXPECT_EQ(firedAt, QList<qint64>({60000}));
  EXPECT_FALSE(timer.isRunning());
}

TEST_F(DispatchTimerTest, RepeatingFiresEveryIntervalUntilCancelled) {
  int cancelCalls = 0;
  timer.setCancelHandler([&] { ++cancelCalls; });
  // The first delay is 0 and the interval 60000, so advancing by 180000 gives four firings, with
  // both ends included.
  timer.start(0, 60000);
  clock.advance(180000);
  EXPECT_EQ(firedAt, QList<qint64>({0, 60000, 120000, 180000}));

  timer.cancel();
  // Cancelling again must not queue the handler a second time; the count below ends at 1.
  timer.cancel();
  EXPECT_FALSE(timer.isRunning());
  EXPECT_EQ(cancelCalls, 0) << "the cancel handler runs after the current turn";
  clock.advance(600000);
  EXPECT_EQ(firedAt.size(), 4);
  EXPECT_EQ(cancelCalls, 1);
}

TEST_F(DispatchTimerTest, CancelInsideTheEventHandlerStopsRepeating) {
  int cancelCalls = 0;
  timer.setEventHandler([&] {
    firedAt << clock.nowMs();
    // The interval of 100 would allow ten firings within 1000, but this leaves the one at 100.
    timer.cancel();
  });
  timer.setCancelHandler([&] { ++cancelCalls; });
  timer.start(100, 100);
  clock.advance(1000);
  EXPECT_EQ(firedAt, QList<qint64>({100}));
  EXPECT_EQ(cancelCalls, 1);
}

TEST_F(DispatchTimerTest, RestartReplacesThePendingFiring) {
  timer.start(1000);
  clock.advance(500);
  // Restarted at 500, the timer is due at 500 + 1000 = 1500. Had the first start stayed pending,
  // 1000 would be in the list too.
  timer.start(1000);
  clock.advance(1000);
  EXPECT_EQ(firedAt, QList<qint64>({1500}));
}

TEST(DispatchTimer, DestroyedTimerNeverFiresNorCallsCancelHandler) {
  ScopedVirtualScheduler clock;
  int events = 0, cancels = 0;
  {
    DispatchTimer timer;
    timer.setEventHandler([&] { ++events; });
    timer.setCancelHandler([&] { ++cancels; });
    timer.start(10, 10);
  }
  clock.advance(100);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(cancels, 0);
  // The pending firing has left the scheduler as well, so nothing there refers to the dead timer.
  EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(DispatchTimer, CancelReachesTheSchedulerItWasStartedOn) {
  DispatchTimer timer;
  int events = 0;
  timer.setEventHandler([&] { ++events; });
  ScopedVirtualScheduler outer;
  timer.start(10);
  {
    ScopedVirtualScheduler inner;
    // The inner clock is current at this point, while the firing waits on the outer one. A cancel
    // that asked for the current scheduler would miss it, and the timer would fire at 10.
    timer.cancel();
  }
  EXPECT_EQ(outer.pendingCount(), 0);
  outer.advance(100);
  EXPECT_EQ(events, 0);
}

TEST(QtScheduler, FiresOnTheMainThreadAndHonoursCancel) {
  QtScheduler& qt = QtScheduler::sharedInstance();
  QEventLoop loop;
  QStringList ran;
  qt.schedule(0, [&] { ran << "kept"; });
  const auto dropped = qt.schedule(0, [&] { ran << "cancelled"; });
  // Nothing can have run yet, since the main thread has not entered its event loop.
  qt.cancel(dropped);
  QThread* worker = QThread::create([&] {
    const auto droppedOffMain = qt.schedule(0, [&] { ran << "cancelled off main"; });
    qt.cancel(droppedOffMain);
    qt.schedule(0, [&] {
      ran << QString("from worker, on main: %1").arg(MainQueue::isMainThread());
      loop.quit();
    });
  });
  worker->start();
  // Blocks the main thread until the worker has queued its jobs. They are delivered in loop.exec,
  // which also means that the list is written on the main thread alone and needs no lock.
  worker->wait();
  delete worker;
  // A scheduler that never delivers must fail the test, not hang the run.
  QTimer::singleShot(10000, &loop, [&] { loop.exit(1); });
  ASSERT_EQ(loop.exec(), 0) << "the worker's job never ran on the main thread";
  EXPECT_EQ(ran, QStringList({"kept", "from worker, on main: 1"}));
}
