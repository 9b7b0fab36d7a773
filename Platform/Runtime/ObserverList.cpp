/*
 * Keeps callbacks in the order added and calls them with an untyped value. notify copies the live
 * entries under the mutex and calls them without it, so a callback may add or remove entries. A
 * token and the owner's destroyed signal share one removal by id, whichever comes first, and hold
 * the state weakly, so they do nothing once the list is gone.
 */
#include "Platform/Runtime/ObserverList.h"

#include <QObject>
#include <QPointer>

#include <mutex>
#include <vector>

namespace {
struct Entry {
  quint64 id;
  bool hasOwner;
  QPointer<QObject> owner;
  std::shared_ptr<ObserverList::Callback> callback;
  QMetaObject::Connection ownerWatch;
};
}  // namespace

struct ObserverList::State {
  mutable std::mutex mutex;
  std::vector<Entry> entries;
  quint64 nextId = 0;

  // Ids are not reused, so a second removal finds no entry and disconnects an empty connection,
  // which has no effect.
  void remove(quint64 id) {
    QMetaObject::Connection watch;
    {
      std::lock_guard lock(mutex);
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->id == id) {
          watch = it->ownerWatch;
          entries.erase(it);
          break;
        }
      }
    }
    QObject::disconnect(watch);
  }

  bool isLive(quint64 id) const {
    std::lock_guard lock(mutex);
    for (const auto& e : entries) {
      if (e.id == id) return !e.hasOwner || !e.owner.isNull();
    }
    return false;
  }
};

ObserverList::ObserverList() : state_(std::make_shared<State>()) {}

ObserverList::~ObserverList() {
  // Swapped out so that the callbacks, and whatever they captured, are destroyed after the lock is
  // released.
  std::vector<Entry> entries;
  {
    std::lock_guard lock(state_->mutex);
    entries.swap(state_->entries);
  }
  for (auto& e : entries) QObject::disconnect(e.ownerWatch);
}

Disposable ObserverList::add(QObject* owner, Callback callback) const {
  quint64 id;
  {
    std::lock_guard lock(state_->mutex);
    id = ++state_->nextId;
    state_->entries.push_back(
        Entry{id, owner != nullptr, QPointer<QObject>(owner), std::make_shared<Callback>(std::move(callback)), {}});
  }
  std::weak_ptr<State> weak = state_;
  auto removeEntry = [weak, id] {
    if (auto state = weak.lock()) state->remove(id);
  };
  if (owner) {
    auto watch = QObject::connect(owner, &QObject::destroyed, removeEntry);
    // The connection is made without the lock, so the entry is looked up again by id: the vector
    // may have changed meanwhile.
    std::lock_guard lock(state_->mutex);
    for (auto& e : state_->entries) {
      if (e.id == id) e.ownerWatch = watch;
    }
  }
  return Disposable(removeEntry);
}

void ObserverList::notify(const void* value) const {
  std::vector<std::pair<quint64, std::shared_ptr<Callback>>> targets;
  {
    std::lock_guard lock(state_->mutex);
    for (const auto& e : state_->entries) {
      if (!e.hasOwner || !e.owner.isNull()) targets.emplace_back(e.id, e.callback);
    }
  }
  // Checked again before each call: if the first callback disposes the third's token, the third is
  // not called.
  for (const auto& [id, callback] : targets) {
    if (state_->isLive(id) && *callback) (*callback)(value);
  }
}

int ObserverList::count() const {
  std::lock_guard lock(state_->mutex);
  int live = 0;
  for (const auto& e : state_->entries) {
    if (!e.hasOwner || !e.owner.isNull()) ++live;
  }
  return live;
}
