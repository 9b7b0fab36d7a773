/*
 * Simulates time with a map of pending work ordered by due time, then sequence. advance() takes
 * items one at a time, sets the clock to each due time and drains the main thread's posted work in
 * between. The mutex is released before work runs, so work can call back into the scheduler.
 */
#include "Platform/Runtime/VirtualScheduler.h"

#include "Platform/Runtime/MainQueue.h"

#include <QCoreApplication>

VirtualScheduler::VirtualScheduler(QDateTime wallClockStart)
    : wallClockAtZero_(wallClockStart.isValid() ? wallClockStart : QDateTime::currentDateTime()) {}

qint64 VirtualScheduler::nowMs() const {
  std::lock_guard lock(mutex_);
  return nowMs_;
}

QDateTime VirtualScheduler::now() const {
  std::lock_guard lock(mutex_);
  return wallClockAtZero_.addMSecs(nowMs_);
}

Scheduler::TimerId VirtualScheduler::schedule(qint64 delayMs, std::function<void()> work) {
  const TimerId id = nextTimerId();
  std::lock_guard lock(mutex_);
  queue_.emplace(Key{nowMs_ + qMax<qint64>(0, delayMs), ++sequence_}, Item{id, std::move(work)});
  return id;
}

void VirtualScheduler::cancel(TimerId id) {
  std::lock_guard lock(mutex_);
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (it->second.id == id) {
      queue_.erase(it);
      return;
    }
  }
}

bool VirtualScheduler::runNextDueBy(qint64 limitMs) {
  std::function<void()> work;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty() || queue_.begin()->first.dueMs > limitMs) return false;
    auto first = queue_.begin();
    nowMs_ = qMax(nowMs_, first->first.dueMs);
    work = std::move(first->second.work);
    queue_.erase(first);
  }
  if (work) work();
  return true;
}

// Main-queue work, queued signal connections and other posted events of the main thread run as if
// the event loop had turned. Off the main thread nothing is drained: that work belongs to main.
static void drainMainThreadWork() {
  if (!MainQueue::isMainThread()) return;
  for (;;) {
    const int ran = MainQueue::drain();
    QCoreApplication::sendPostedEvents();
    // Posted events may queue more main-queue work, so the loop ends only when the drains before
    // and after them both ran nothing.
    if (ran == 0 && MainQueue::drain() == 0) break;
  }
}

// From 0, advance(100) with an item due at 30 that reschedules itself by 30 runs it at 30, 60 and
// 90, then leaves the clock at 100.
void VirtualScheduler::advance(qint64 ms) {
  qint64 target;
  {
    std::lock_guard lock(mutex_);
    target = nowMs_ + qMax<qint64>(0, ms);
  }
  drainMainThreadWork();
  while (runNextDueBy(target)) drainMainThreadWork();
  {
    std::lock_guard lock(mutex_);
    // Work that called advance() itself may have moved the clock past this target; it must not go
    // back.
    nowMs_ = qMax(nowMs_, target);
  }
  drainMainThreadWork();
}

void VirtualScheduler::runPending() { advance(0); }

void VirtualScheduler::setWallClock(const QDateTime& time) {
  std::lock_guard lock(mutex_);
  // With 500 ms elapsed the zero point becomes `time` minus 500, so now() gives exactly `time`.
  wallClockAtZero_ = time.addMSecs(-nowMs_);
}

int VirtualScheduler::pendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size());
}

ScopedVirtualScheduler::ScopedVirtualScheduler(QDateTime wallClockStart)
    : VirtualScheduler(std::move(wallClockStart)), previous_(&Scheduler::current()) {
  Scheduler::setCurrent(this);
}

ScopedVirtualScheduler::~ScopedVirtualScheduler() {
  // Runs before the base destructor, which then finds another scheduler installed and leaves it in
  // place.
  Scheduler::setCurrent(previous_);
}
