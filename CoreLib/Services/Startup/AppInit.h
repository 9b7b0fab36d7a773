#pragma once

#include <QString>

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

  // The device and app log written as the sequence's first step.
  static void printDeviceInfo();
};
