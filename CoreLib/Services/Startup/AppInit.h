#pragma once

#include <QString>

#include "Platform/Runtime/OncePerProcess.h"

// Brings the app's local services into being, once per process and in a fixed order, before the
// first screen asks anything of them; and connects the seams through which the request engine,
// the list builders and the background services reach the caches and the login session. All of
// that wiring lives here and nowhere else.
class AppInit {
 public:
  AppInit() = delete;

  // Runs the start-up sequence on the calling (main) thread the first time it is called in the
  // process; every later call, with any id, returns at once. A caller on another thread waits for a
  // run under way to finish.
  static void initAppWithStarId(const QString& starId);

  // The part of start-up that waits for the first frame, which needs neither: the encrypted store
  // is opened, the area database starts opening on a worker and the list cache reads the rest of
  // the star posts' list (the first frame shows its head). The app calls it once its window
  // has drawn; it does something only once after initAppWithStarId.
  static void finishAfterFirstFrame();

  // For its lifetime start-up counts as not run, so the next call runs the sequence as the first
  // call of a new process does; afterwards it counts as before. For tests of start-up, which give it
  // fresh services (ScopedFreshSingleton) to start.
  class ScopedNotStarted {
   public:
    ScopedNotStarted();
    ~ScopedNotStarted();
    ScopedNotStarted(const ScopedNotStarted&) = delete;
    ScopedNotStarted& operator=(const ScopedNotStarted&) = delete;

   private:
    OncePerProcess::ScopedNotYetRun notYetRun_;
    bool stepsWaited_;
  };

  // The device and app log written as the sequence's first step.
  static void printDeviceInfo();
};
