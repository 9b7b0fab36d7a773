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
// the running execution and the enabling signal's subscription.
//
// Whether it may run is set with setEnabled(), or follows a rule over several values with
// setEnabledSignal(); enabled() tells whether execute() would run now, so a button bound to it
// (CommandBinding) is enabled exactly while a tap would do something.
template <typename In, typename Out, typename E>
class Command {
 public:
  using Producer = std::function<Signal<Out, E>(const In&)>;

  explicit Command(Producer producer) : state_(std::make_shared<State>()) { state_->producer = std::move(producer); }
  ~Command() {
    state_->enabling.dispose();
    state_->running.dispose();
  }
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  bool execute(const In& input) { return State::execute(state_, input); }

  bool execute()
    requires std::is_default_constructible_v<In>
  {
    return execute(In{});
  }

  // Read it, observe it; only the command sets it.
  const Observable<bool>& executing() const { return state_->executing; }

  Signal<Out, E> values() const { return state_->values.asSignal(); }
  Signal<E, NoError> errors() const { return state_->errors.asSignal(); }

  // Whether it may run, executing or not (true until set otherwise). The last of setEnabled() and
  // a value of the enabling signal wins.
  void setEnabled(bool enabled) { state_->setAllowed(enabled); }
  bool isEnabled() const { return state_->allowed; }

  // The values of `allowed` set isEnabled() as they come, until another signal replaces it or the
  // command goes. Until its first value the command keeps what it had.
  void setEnabledSignal(const Signal<bool, NoError>& allowed) {
    state_->enabling.dispose();
    std::weak_ptr<State> weak = state_;
    state_->enabling = allowed.subscribe([weak](const bool& value) {
      if (auto st = weak.lock()) st->setAllowed(value);
    });
  }

  // Whether execute() would run now: enabled and not executing. Set only when that changes.
  const Observable<bool>& enabled() const { return state_->runnable; }

  // execute() for a caller that may outlive the command: answers false once the command is gone.
  std::function<bool(const In&)> executor() const {
    std::weak_ptr<State> weak = state_;
    return [weak](const In& input) {
      auto st = weak.lock();
      return st && State::execute(st, input);
    };
  }

 private:
  struct State {
    Producer producer;
    Observable<bool> executing{false};
    Observable<bool> runnable{true};
    Subject<Out, E> values;
    Subject<E, NoError> errors;
    Disposable running;
    Disposable enabling;
    quint64 runs = 0;
    bool allowed = true;

    void setAllowed(bool value) {
      allowed = value;
      updateRunnable();
    }

    void setExecuting(bool value) {
      executing.set(value);
      updateRunnable();
    }

    void updateRunnable() {
      const bool now = allowed && !executing.get();
      if (runnable.get() != now) runnable.set(now);
    }

    static bool execute(const std::shared_ptr<State>& state, const In& input) {
      if (state->executing.get() || !state->allowed || !state->producer) return false;
      const quint64 run = ++state->runs;
      state->setExecuting(true);
      std::weak_ptr<State> weak = state;
      auto finish = [weak] {
        if (auto st = weak.lock()) st->setExecuting(false);
      };
      Signal<Out, E> work = state->producer(input);
      Disposable running = work.subscribe(
          [weak](const Out& v) {
            if (auto st = weak.lock()) st->values.sendNext(v);
          },
          [weak, finish](const E& e) {
            finish();
            if (auto st = weak.lock()) st->errors.sendNext(e);
          },
          finish);
      // The execution may have ended inside subscribe(), and a handler may have started the next
      // one: only a run that is still this one keeps its handle here.
      if (state->executing.get() && state->runs == run) state->running = running;
      return true;
    }
  };
  std::shared_ptr<State> state_;
};
