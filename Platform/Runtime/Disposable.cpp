/*
 * Copies of a handle share one State, so disposing one disposes them all. A composite's action
 * closes its shared list and disposes the items; add checks the closed mark under the same lock,
 * so a handle is either listed or disposed by add itself.
 */
#include "Platform/Runtime/Disposable.h"

#include <atomic>
#include <mutex>

struct Disposable::State {
  std::mutex mutex;
  std::function<void()> action;
  std::atomic<bool> disposed{false};
};

Disposable::Disposable() : state_(std::make_shared<State>()) {}

Disposable::Disposable(std::function<void()> action) : state_(std::make_shared<State>()) {
  state_->action = std::move(action);
}

Disposable::Disposable(std::shared_ptr<State> state) : state_(std::move(state)) {}

void Disposable::dispose() const {
  // The exchange lets one caller through; another returns at once, perhaps before the action has
  // finished.
  if (state_->disposed.exchange(true)) return;
  std::function<void()> action;
  {
    std::lock_guard lock(state_->mutex);
    action.swap(state_->action);  // released after running, so captures do not outlive disposal
  }
  if (action) action();
}

bool Disposable::isDisposed() const { return state_->disposed.load(); }

struct CompositeDisposable::Children {
  std::mutex mutex;
  std::vector<Disposable> items;
  bool disposed = false;
};

CompositeDisposable::CompositeDisposable() : children_(std::make_shared<Children>()) {
  state_->action = [children = children_] {
    std::vector<Disposable> items;
    {
      std::lock_guard lock(children->mutex);
      children->disposed = true;
      items.swap(children->items);
    }
    // Runs outside the lock, so an item's action may call add without deadlock.
    for (const auto& d : items) d.dispose();
  };
}

void CompositeDisposable::add(const Disposable& disposable) const {
  {
    std::lock_guard lock(children_->mutex);
    if (!children_->disposed) {
      children_->items.push_back(disposable);
      return;
    }
  }
  disposable.dispose();
}
