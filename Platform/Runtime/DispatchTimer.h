#pragma once

#include <QtGlobal>

#include <functional>
#include <limits>
#include <memory>

// A one-shot or repeating timer on the current scheduler; its handlers run on the main thread.
// Destroying the timer stops it without calling the cancel handler (like releasing a timer source).
class DispatchTimer {
 public:
  DispatchTimer();
  ~DispatchTimer();
  DispatchTimer(const DispatchTimer&) = delete;
  DispatchTimer& operator=(const DispatchTimer&) = delete;

  void setEventHandler(std::function<void()> handler);
  // Runs on the main queue after the turn in which cancel() was called, once per start/cancel cycle.
  void setCancelHandler(std::function<void()> handler);

  // First firing `firstDelayMs` from now, then every `intervalMs` (0 = fire once). Starting a
  // running timer re-arms it. A one-shot timer is no longer running once it has fired.
  void start(qint64 firstDelayMs, qint64 intervalMs = 0);
  // Stops the timer; a second cancel() before the next start() does nothing. Safe inside the
  // event handler. A cancelled timer may be started again.
  void cancel();
  bool isRunning() const;

  // A next firing that never comes on its own: the timer stays running, held back until its next
  // firing is moved again.
  static constexpr qint64 kDistantFuture = std::numeric_limits<qint64>::max();
  // Moves the next firing of a running timer to `delayMs` from now; a repeating timer then fires
  // every interval from there. Does nothing on a timer that is not running (cancelled, or a
  // one-shot that has fired).
  void setNextFireDelay(qint64 delayMs);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
