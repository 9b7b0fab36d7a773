#pragma once

#include "Platform/Runtime/Scheduler.h"

#include <map>
#include <mutex>
#include <utility>

// A scheduler whose clock moves only when told to. Work runs on the thread that calls advance()
// or runPending(), in order of due time and, for equal times, in the order it was scheduled.
// Work sent to the main queue meanwhile runs as well, so a test sees the app as after real time.
class VirtualScheduler : public Scheduler {
 public:
  // Virtual wall clock starts at `wallClockStart` (default: the real time at construction).
  explicit VirtualScheduler(QDateTime wallClockStart = QDateTime());

  qint64 nowMs() const override;
  QDateTime now() const override;
  TimerId schedule(qint64 delayMs, std::function<void()> work) override;
  void cancel(TimerId id) override;

  // Moves the clock forward by `ms`, running everything that falls due on the way.
  void advance(qint64 ms);
  // Runs what is due now and the main-queue work, without moving the clock.
  void runPending();
  // Sets the wall clock without touching the monotonic clock or pending work.
  void setWallClock(const QDateTime& time);

  int pendingCount() const;

 private:
  // Runs the earliest item due at or before `limitMs`; false when there is none.
  bool runNextDueBy(qint64 limitMs);

  struct Key {
    qint64 dueMs;
    quint64 sequence;
    bool operator<(const Key& o) const { return std::pair(dueMs, sequence) < std::pair(o.dueMs, o.sequence); }
  };
  struct Item {
    TimerId id;
    std::function<void()> work;
  };

  mutable std::mutex mutex_;
  qint64 nowMs_ = 0;
  QDateTime wallClockAtZero_;
  quint64 sequence_ = 0;
  std::map<Key, Item> queue_;
};

// Installs a VirtualScheduler as the current scheduler for its lifetime, then restores the previous one.
class ScopedVirtualScheduler : public VirtualScheduler {
 public:
  explicit ScopedVirtualScheduler(QDateTime wallClockStart = QDateTime());
  ~ScopedVirtualScheduler() override;

 private:
  Scheduler* previous_;
};
