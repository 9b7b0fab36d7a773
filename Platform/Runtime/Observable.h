#pragma once

#include "Platform/Runtime/ObserverList.h"
#include "Platform/Runtime/Signal.h"

#include <functional>
#include <utility>
#include <vector>

class QObject;

// A property whose observers hear the current value when they start observing and then every set,
// even a set that does not change the value. Observers go away with their owner or their token.
// Meant for the main thread.
template <typename T>
class Observable {
 public:
  Observable() : value_() {}
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return value_; }

  // A set made by an observer while the observers are being told waits until they all heard the
  // current one, so every observer sees the values in the order they were set.
  void set(T value) {
    value_ = std::move(value);
    if (notifying_) {
      pending_.push_back(value_);
      return;
    }
    notifying_ = true;
    T next = value_;
    observers_.notify(&next);
    // Sets made by observers meanwhile; the list may grow while it is walked.
    for (size_t i = 0; i < pending_.size(); ++i) {
      next = pending_[i];
      observers_.notify(&next);
    }
    pending_.clear();
    notifying_ = false;
  }

  Disposable observe(QObject* owner, std::function<void(const T&)> observer) const {
    if (!observer) return Disposable();
    auto shared = std::make_shared<std::function<void(const T&)>>(std::move(observer));
    Disposable token = observers_.add(owner, [shared](const void* v) { (*shared)(*static_cast<const T*>(v)); });
    const T snapshot = value_;
    (*shared)(snapshot);
    return token;
  }

  // observe() as a signal, to combine with others: each subscription hears the current value at
  // once and then every set, until it is disposed. Subscribing once the observable is gone
  // completes at once; a subscription running when it goes hears nothing more.
  Signal<T, NoError> signal() const {
    const Observable* self = this;
    std::weak_ptr<const void> alive = observers_.lifetime();
    return Signal<T, NoError>::create([self, alive](typename Signal<T, NoError>::SubscriberPtr s) {
      if (alive.expired()) {
        s->sendCompleted();
        return Disposable();
      }
      return self->observe(nullptr, [s](const T& v) { s->sendNext(v); });
    });
  }

  int observerCount() const { return observers_.count(); }

 private:
  T value_;
  // Empty, and without a buffer, unless an observer sets: models hold observables by the thousand.
  std::vector<T> pending_;
  bool notifying_ = false;
  ObserverList observers_;
};
