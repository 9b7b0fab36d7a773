#pragma once

class DispatchTimer;

// Pausing and resuming a repeating timer by moving its next firing; the timer keeps its interval.
// Each does nothing on a timer that is no longer running.
namespace Addition {

// Holds the timer back until it is resumed.
void pauseTimer(DispatchTimer& timer);
// The next firing comes now (on the scheduler's next turn).
void resumeTimer(DispatchTimer& timer);
// The next firing comes `seconds` from now, the later ones every interval from there.
void resumeTimerAfterTimeInterval(DispatchTimer& timer, double seconds);

}  // namespace Addition
