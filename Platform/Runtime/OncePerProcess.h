#pragma once

#include <atomic>
#include <mutex>

// Work that runs once per process, the first time it is asked for (start-up, the archive folder's
// version check). As with std::call_once, a caller on another thread waits for a run under way and a
// run that throws counts as not run. Unlike std::once_flag, a test can make the work count as not
// run for a scope (ScopedNotYetRun), so what happens first in a process can be tested again in it.
class OncePerProcess {
 public:
  OncePerProcess() = default;
  OncePerProcess(const OncePerProcess&) = delete;
  OncePerProcess& operator=(const OncePerProcess&) = delete;

  template <class Work>
  void run(Work&& work) {
    if (done_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(mutex_);
    if (done_.load(std::memory_order_relaxed)) return;
    work();
    done_.store(true, std::memory_order_release);
  }

  // For its lifetime the work counts as not run, so the next run() runs it again; afterwards it
  // counts as it did before. Not while a run is under way.
  class ScopedNotYetRun {
   public:
    explicit ScopedNotYetRun(OncePerProcess& once) : once_(once), wasDone_(once.done_.exchange(false)) {}
    ~ScopedNotYetRun() { once_.done_.store(wasDone_, std::memory_order_release); }
    ScopedNotYetRun(const ScopedNotYetRun&) = delete;
    ScopedNotYetRun& operator=(const ScopedNotYetRun&) = delete;

   private:
    OncePerProcess& once_;
    bool wasDone_;
  };

 private:
  std::mutex mutex_;
  std::atomic<bool> done_{false};
};
