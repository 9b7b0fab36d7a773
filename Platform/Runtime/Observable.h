#pragma once

#include "Platform/Runtime/ObserverList.h"

#include <deque>
#include <functional>
#include <utility>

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
    pending_.push_back(value_);
    if (notifying_) return;
    notifying_ = true;
    while (!pending_.empty()) {
      const T next = std::move(pending_.front());
      pending_.pop_front();
      observers_.notify(&next);
    }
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

  int observerCount() const { return observers_.count(); }

 private:
  T value_;
  std::deque<T> pending_;
  bool notifying_ = false;
  ObserverList observers_;
};
