#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Runs the main event loop until done() holds, sleeping until an event comes as a running program's
// loop does while a server or a worker answers. (processEvents with a time limit would spin instead:
// it drops the wait, and a spinning main thread takes a core from the threads it waits for.) False
// when done() still does not hold after `giveUpMs`: the side is broken, not slow.
template <class Done>
bool runEventLoopUntil(Done done, int giveUpMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  QTimer wake;  // wakes the wait now and then to check the give-up time
  wake.start(5);
  while (!done()) {
    if (clock.elapsed() > giveUpMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}
