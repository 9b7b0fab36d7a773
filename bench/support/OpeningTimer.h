#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

// Times one opening of a screen, from the tap to its first drawn frame, as two figures read on the
// same clocks for every side:
//   cpu  = the processor time of the whole process (every thread: the main one, the network's,
//          the workers'), so work moved off the main thread or into a wait still counts;
//   wall = the real time, less the main thread's sleep inside a fixed wait (beginWait / endWait):
//          on a device that part of the wait passes idle, whatever the screen asked for in it.
// The main thread's sleep is the wait's real time less its time on a core (its CPU clock) and its time
// runnable but waiting for one (the kernel's run delay, /proc/thread-self/schedstat): time spent waiting
// for a core is not idle. Without that account nothing is left out.
class OpeningTimer {
 public:
  struct Figures {
    double cpuMs = 0;
    double wallMs = 0;
  };

  void start() {
    idleNs_ = 0;
    cpuAtStart_ = processCpuNs();
    wall_.start();
  }
  void beginWait() {
    waitWallNs_ = wall_.nsecsElapsed();
    waitBusyNs_ = mainThreadBusyNs();
  }
  void endWait() {
    const qint64 wall = wall_.nsecsElapsed() - waitWallNs_;
    const qint64 busyNow = mainThreadBusyNs();
    if (busyNow < 0 || waitBusyNs_ < 0) return;
    const qint64 busy = busyNow - waitBusyNs_;
    if (wall > busy) idleNs_ += wall - busy;
  }
  Figures stop() const {
    const qint64 wall = wall_.nsecsElapsed();
    return {double(processCpuNs() - cpuAtStart_) / 1e6, double(wall - idleNs_) / 1e6};
  }

 private:
  static qint64 nsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
  }
  static qint64 processCpuNs() { return nsOf(CLOCK_PROCESS_CPUTIME_ID); }
  // The calling thread's time on a core plus its time runnable and waiting for one; -1 when the
  // kernel keeps no such account. (The run delay is brought up to date each time the thread gets a
  // core, so it is exact while the thread runs; the schedstat's own time on a core is not, hence
  // the thread's CPU clock.)
  static qint64 mainThreadBusyNs() {
    long long onCore = 0, waiting = -1, slices = 0;
    if (FILE* stat = std::fopen("/proc/thread-self/schedstat", "r")) {
      // A kernel not keeping the account writes zeros.
      if (std::fscanf(stat, "%lld %lld %lld", &onCore, &waiting, &slices) != 3 || slices == 0) waiting = -1;
      std::fclose(stat);
    }
    return waiting < 0 ? -1 : nsOf(CLOCK_THREAD_CPUTIME_ID) + waiting;
  }

  QElapsedTimer wall_;
  qint64 cpuAtStart_ = 0;
  qint64 waitWallNs_ = 0;
  qint64 waitBusyNs_ = 0;
  qint64 idleNs_ = 0;
};
