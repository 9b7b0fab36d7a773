/*
 * Expresses pausing and resuming as moves of the timer's next firing.
 */
#include "Platform/Runtime/Addition.h"

#include "Platform/Runtime/DispatchTimer.h"

#include <QtGlobal>

namespace Addition {

void pauseTimer(DispatchTimer& timer) { timer.setNextFireDelay(DispatchTimer::kDistantFuture); }

void resumeTimer(DispatchTimer& timer) { timer.setNextFireDelay(0); }

void resumeTimerAfterTimeInterval(DispatchTimer& timer, double seconds) {
  // Rounds to whole milliseconds; a negative interval becomes 0.
  timer.setNextFireDelay(qMax<qint64>(0, qRound64(seconds * 1000)));
}

}  // namespace Addition
