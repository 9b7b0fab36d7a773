#pragma once

#include "Platform/Runtime/Disposable.h"

#include <functional>
#include <memory>

class QObject;

// Callbacks tied to owners: an entry is dropped when its owner is destroyed or its token disposed.
// Calls go in the order the entries were added. The value is passed untyped; Observable<T> types it.
class ObserverList {
 public:
  using Callback = std::function<void(const void* value)>;

  ObserverList();
  ~ObserverList();
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  // A null owner keeps the entry until the token is disposed.
  Disposable add(QObject* owner, Callback callback) const;
  void notify(const void* value) const;
  int count() const;
  // Expires when the list is destroyed: lets a holder of a stale pointer find out.
  std::weak_ptr<const void> lifetime() const { return state_; }

 private:
  struct State;
  std::shared_ptr<State> state_;
};
