#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <functional>

// Every delay and timer of the app goes through the current scheduler, so tests can replace the
// clock with a virtual one (VirtualScheduler) and advance time instead of waiting.
class Scheduler {
 public:
  // Unique across all schedulers of the process; 0 is never a valid id.
  using TimerId = quint64;

  Scheduler();
  virtual ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Monotonic milliseconds.
  virtual qint64 nowMs() const = 0;
  // Wall-clock time.
  virtual QDateTime now() const = 0;
  // Runs `work` once, `delayMs` from now (negative counts as 0), on the main thread.
  virtual TimerId schedule(qint64 delayMs, std::function<void()> work) = 0;
  // Forgets scheduled work that has not run yet; unknown ids are ignored.
  virtual void cancel(TimerId id) = 0;

  // The scheduler in force: the Qt one unless a test installed another.
  static Scheduler& current();
  // nullptr restores the Qt scheduler.
  static void setCurrent(Scheduler* scheduler);
  // Cancels `id` on whichever live scheduler issued it (the current one may have changed since).
  static void cancelAnywhere(TimerId id);

 protected:
  static TimerId nextTimerId();
};
