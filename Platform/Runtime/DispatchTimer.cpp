/*
 * Runs a timer as a chain of single scheduler entries: start or setNextFireDelay arms one, and
 * fire arms the next before calling the handler. The mutex guards the shared State, while handlers
 * run outside it. A scheduled callback holds only a weak reference and the generation it was armed
 * with, so one that outlives its timer or its arming does nothing.
 */
#include "Platform/Runtime/DispatchTimer.h"

#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/Scheduler.h"

#include <mutex>

struct DispatchTimer::State : std::enable_shared_from_this<DispatchTimer::State> {
  std::mutex mutex;
  std::function<void()> eventHandler;
  std::function<void()> cancelHandler;
  Scheduler::TimerId pending = 0;
  qint64 intervalMs = 0;
  quint64 generation = 0;  // bumped by every start/stop so stale firings are ignored
  bool running = false;
  bool cancelled = false;  // cancel() since the last start()

  // The caller holds the mutex, since this writes pending.
  void arm(qint64 delayMs, quint64 gen) {
    std::weak_ptr<State> weak = shared_from_this();
    pending = Scheduler::current().schedule(delayMs, [weak, gen] {
      if (auto self = weak.lock()) self->fire(gen);
    });
  }

  void fire(quint64 gen) {
    std::function<void()> handler;
    {
      std::lock_guard lock(mutex);
      if (!running || gen != generation) return;
      pending = 0;
      // Re-armed before the handler runs, so a handler that cancels or moves the timer acts on the
      // firing already pending.
      if (intervalMs > 0) {
        arm(intervalMs, gen);
      } else {
        running = false;
      }
      handler = eventHandler;  // a copy: the handler may replace itself or cancel the timer
    }
    if (handler) handler();
  }

  // Stops the pending firing; answers whether the timer was running.
  bool stop() {
    const bool wasRunning = running;
    running = false;
    ++generation;
    if (pending != 0) Scheduler::cancelAnywhere(pending);
    pending = 0;
    return wasRunning;
  }
};

DispatchTimer::DispatchTimer() : state_(std::make_shared<State>()) {}

DispatchTimer::~DispatchTimer() {
  std::lock_guard lock(state_->mutex);
  state_->stop();
}

void DispatchTimer::setEventHandler(std::function<void()> handler) {
  std::lock_guard lock(state_->mutex);
  state_->eventHandler = std::move(handler);
}

void DispatchTimer::setCancelHandler(std::function<void()> handler) {
  std::lock_guard lock(state_->mutex);
  state_->cancelHandler = std::move(handler);
}

void DispatchTimer::start(qint64 firstDelayMs, qint64 intervalMs) {
  std::lock_guard lock(state_->mutex);
  state_->stop();
  state_->cancelled = false;
  state_->running = true;
  state_->intervalMs = qMax<qint64>(0, intervalMs);
  // Uses the generation that stop has just raised, so firings of the earlier start no longer
  // match.
  state_->arm(firstDelayMs, state_->generation);
}

void DispatchTimer::cancel() {
  std::function<void()> handler;
  {
    std::lock_guard lock(state_->mutex);
    state_->stop();
    // Only this flag is checked, so cancelling a one-shot that has already fired still queues the
    // cancel handler.
    if (state_->cancelled) return;
    state_->cancelled = true;
    handler = state_->cancelHandler;
  }
  if (handler) MainQueue::async(std::move(handler));
}

void DispatchTimer::setNextFireDelay(qint64 delayMs) {
  std::lock_guard lock(state_->mutex);
  if (!state_->running) return;
  ++state_->generation;
  if (state_->pending != 0) Scheduler::cancelAnywhere(state_->pending);
  state_->pending = 0;
  // With kDistantFuture nothing is pending but running stays true, so a later call can arm it
  // again.
  if (delayMs != kDistantFuture) state_->arm(delayMs, state_->generation);
}

bool DispatchTimer::isRunning() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}
