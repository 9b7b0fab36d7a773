#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Signal.h"
#include "Platform/Runtime/Subject.h"

#include <functional>
#include <memory>

// Runs one execution at a time of the signal its producer makes for an input.
// execute() answers false and changes nothing while an execution runs or the command is disabled.
// The execution's values go to values(), its error to errors(), synchronously and in subscription
// order; executing() turns true before the signal is subscribed and false when it ends (before
// the error is delivered, so an error handler may execute again). Destroying the command disposes
// the running execution.
template <typename In, typename Out, typename E>
class Command {
 public:
  using Producer = std::function<Signal<Out, E>(const In&)>;

  explicit Command(Producer producer) : state_(std::make_shared<State>()) { state_->producer = std::move(producer); }
  ~Command() { state_->running.dispose(); }
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  bool execute(const In& input) {
    if (state_->executing.get() || !state_->enabled || !state_->producer) return false;
    const quint64 run = ++state_->runs;
    state_->executing.set(true);
    std::weak_ptr<State> weak = state_;
    auto finish = [weak] {
      if (auto st = weak.lock()) st->executing.set(false);
    };
    Signal<Out, E> work = state_->producer(input);
    Disposable running = work.subscribe(
        [weak](const Out& v) {
          if (auto st = weak.lock()) st->values.sendNext(v);
        },
        [weak, finish](const E& e) {
          finish();
          if (auto st = weak.lock()) st->errors.sendNext(e);
        },
        finish);
    // The execution may have ended inside subscribe(), and a handler may have started the next one:
    // only a run that is still this one keeps its handle here.
    if (state_->executing.get() && state_->runs == run) state_->running = running;
    return true;
  }

  bool execute()
    requires std::is_default_constructible_v<In>
  {
    return execute(In{});
  }

  // Read it, observe it; only the command sets it.
  const Observable<bool>& executing() const { return state_->executing; }

  Signal<Out, E> values() const { return state_->values.asSignal(); }
  Signal<E, NoError> errors() const { return state_->errors.asSignal(); }

  void setEnabled(bool enabled) { state_->enabled = enabled; }
  bool isEnabled() const { return state_->enabled; }

 private:
  struct State {
    Producer producer;
    Observable<bool> executing{false};
    Subject<Out, E> values;
    Subject<E, NoError> errors;
    Disposable running;
    quint64 runs = 0;
    bool enabled = true;
  };
  std::shared_ptr<State> state_;
};
