/*
 * Checks the order and exclusion of serial queue work, the single shared instance of a singleton,
 * and the text that reaches the log. Work runs on other threads, so each test waits for it,
 * through sync, waitForIdle or the thread's wait, before it reads the results. Log output is
 * caught by swapping the sink for the length of a scope.
 */
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/SerialQueue.h"
#include "Platform/Runtime/Singleton.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

TEST(SerialQueue, RunsAsyncAndSyncWorkOneAtATimeInOrder) {
  SerialQueue queue("test.serial");
  std::vector<int> order;  // touched only by the queue's work and sync blocks
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  // Makes one unit of work that records n. fetch_add returns the count before the addition, so
  // anything but 0 means another step is inside at that moment; the yield gives such an overlap a
  // better chance to show.
  auto step = [&](int n) {
    return [&, n] {
      if (inside.fetch_add(1) != 0) overlapped = true;
      order.push_back(n);
      QThread::yieldCurrentThread();
      inside.fetch_sub(1);
    };
  };
  for (int i = 0; i < 50; ++i) {
    queue.async(step(i));
    // Empty sync calls from other threads compete for the queue without adding to the order.
    GlobalQueue::async([&] { queue.sync([] {}); });
  }
  // Goes in behind the 50 async steps and returns once it has run, so 0 to 50 are all recorded by
  // then.
  queue.sync(step(50));
  // The pool's work refers to the local queue, so it has to finish before the test leaves.
  GlobalQueue::waitForIdle();

  ASSERT_EQ(order.size(), 51u);
  for (int i = 0; i <= 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_FALSE(overlapped);
}

TEST(SerialQueue, SyncFromItsOwnWorkRunsInsteadOfDeadlocking) {
  SerialQueue queue("test.reentrant");
  bool nestedRan = false;
  bool wasCurrent = false;
  queue.sync([&] {});
  queue.async([&] {
    wasCurrent = queue.isCurrent();
    // Waiting here would block the queue on the very work that is running, so the nested block has
    // to run in place.
    queue.sync([&] { nestedRan = true; });
  });
  // Waits for the async block above, which writes both flags.
  queue.sync([] {});
  EXPECT_TRUE(wasCurrent);
  EXPECT_TRUE(nestedRan);
  EXPECT_FALSE(queue.isCurrent());
}

namespace {

// Counts a construction only when it becomes the shared instance, so a further object built by a
// test leaves the count at 1.
struct Counted : Singleton<Counted> {
  static inline std::atomic<int> made{0};
  Counted() {
    if (isSingletonInstance()) ++made;
  }
};

// Collects log lines while it lives and then puts the earlier sink back. The sink holds a pointer
// to this object, so it must not stay installed any longer; the lock covers lines written from
// several threads.
struct LogCapture {
  QStringList lines;
  std::mutex mutex;
  Log::Sink previous;
  LogCapture() {
    previous = Log::setSink([this](const QString& l) {
      std::lock_guard lock(mutex);
      lines << l;
    });
  }
  ~LogCapture() { Log::setSink(previous); }
};

}  // namespace

TEST(Singleton, SharedInstanceIsMadeOnceAcrossThreads) {
  // Sized up front and written one slot per thread, so the threads need no lock; the slots are
  // read after each thread has been waited for.
  std::vector<Counted*> seen(8, nullptr);
  std::vector<QThread*> threads;
  for (int i = 0; i < 8; ++i) threads.push_back(QThread::create([&, i] { seen[i] = &Counted::sharedInstance(); }));
  for (auto* t : threads) t->start();
  for (auto* t : threads) {
    t->wait();
    delete t;
  }
  for (auto* p : seen) EXPECT_EQ(p, &Counted::sharedInstance());
  EXPECT_EQ(Counted::made.load(), 1);
  EXPECT_TRUE(Counted::sharedInstance().isSingletonInstance());
}

TEST(Singleton, AnotherConstructionIsRefusedWithTheLog) {
  Counted::sharedInstance();
  LogCapture log;
  // The construction itself goes through; what is refused is the role of shared instance, and the
  // log says so.
  Counted other;
  EXPECT_FALSE(other.isSingletonInstance());
  EXPECT_EQ(log.lines, QStringList({"Cannot create instance of Singleton"}));
  EXPECT_NE(&other, &Counted::sharedInstance());
}

namespace {

// Counts constructions and destructions without condition, so the test can tell when a scoped
// instance comes and goes.
struct CountedLifetimes : Singleton<CountedLifetimes> {
  static inline int made = 0;
  static inline int destroyed = 0;
  CountedLifetimes() { ++made; }
  ~CountedLifetimes() { ++destroyed; }
  int value = 0;
};

}  // namespace

TEST(Singleton, AFreshInstanceIsSharedWhileItsScopeLivesThenTheEarlierOneAgain) {
  CountedLifetimes& shared = CountedLifetimes::sharedInstance();
  shared.value = 7;
  // Counted from here: an earlier test of the process (or an earlier repetition) made some already.
  const int madeBefore = CountedLifetimes::made;
  const int destroyedBefore = CountedLifetimes::destroyed;
  {
    ScopedFreshSingleton<CountedLifetimes> fresh;
    EXPECT_EQ(CountedLifetimes::made, madeBefore) << "made on first use, not before";
    CountedLifetimes& inScope = CountedLifetimes::sharedInstance();
    EXPECT_NE(&inScope, &shared);
    EXPECT_EQ(&CountedLifetimes::sharedInstance(), &inScope);
    EXPECT_TRUE(inScope.isSingletonInstance());
    // The value 7 belongs to the outer instance; the fresh one starts from its own initial value.
    EXPECT_EQ(inScope.value, 0);
    EXPECT_EQ(CountedLifetimes::made, madeBefore + 1);
  }
  EXPECT_EQ(CountedLifetimes::destroyed, destroyedBefore + 1);
  EXPECT_EQ(&CountedLifetimes::sharedInstance(), &shared);
  EXPECT_EQ(shared.value, 7);

  // A scope in which nobody asks for the service makes none.
  { ScopedFreshSingleton<CountedLifetimes> unused; }
  EXPECT_EQ(CountedLifetimes::made, madeBefore + 1);
  EXPECT_EQ(CountedLifetimes::destroyed, destroyedBefore + 1);
}

TEST(Log, FormatsLikePrintf) {
  LogCapture log;
  Log::format("%s has %d items", "list", 3);
  Log::line(QString::fromUtf8("中文"));
  EXPECT_EQ(log.lines, QStringList({"list has 3 items", QString::fromUtf8("中文")}));
}
