#pragma once

#include "Platform/Runtime/Scheduler.h"

#include <functional>

// One pending call through the current scheduler; starting again or destroying it cancels the
// pending one. Every delay of the screen layer (animations, HUD hiding, long presses) uses it, so
// tests move the widgets on by advancing virtual time.
class DelayedCall {
 public:
  DelayedCall() = default;
  ~DelayedCall();
  DelayedCall(const DelayedCall&) = delete;
  DelayedCall& operator=(const DelayedCall&) = delete;

  void start(qint64 delayMs, std::function<void()> work);
  void cancel();
  bool isPending() const { return id_ != 0; }

  // Milliseconds on the current scheduler's monotonic clock.
  static qint64 nowMs() { return Scheduler::current().nowMs(); }

 private:
  Scheduler::TimerId id_ = 0;
};
