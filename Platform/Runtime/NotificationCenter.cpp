/*
 * Keeps a mutex-guarded list of observers and hands each posted notification to those that match.
 * Posting copies the matching handlers under the lock and calls them without it, so a handler may
 * post, add or remove observers itself. Removal by token, by owner, by the owner's destroyed
 * signal and by the destructor all go through removeWhere.
 */
#include "Platform/Runtime/NotificationCenter.h"

#include <QObject>
#include <QPointer>

#include <mutex>
#include <vector>

namespace {

struct Observer {
  NotificationCenter::ObserverToken token;
  // Tells an observer added without an owner, which stays until removed, from one whose owner has
  // died: the QPointer is null in both.
  bool hasOwner;
  QPointer<QObject> owner;
  QObject* ownerKey;  // the owner's address, usable after it died
  QString name;
  const void* object;
  // Shared, so a post under way keeps the handler alive when its observer is removed during the
  // call.
  std::shared_ptr<NotificationCenter::Handler> handler;
  QMetaObject::Connection ownerWatch;
};

}  // namespace

struct NotificationCenter::State {
  std::mutex mutex;
  std::vector<Observer> observers;
  ObserverToken nextToken = 0;

  void removeWhere(const std::function<bool(const Observer&)>& match) {
    std::vector<QMetaObject::Connection> watches;
    {
      std::lock_guard lock(mutex);
      for (auto it = observers.begin(); it != observers.end();) {
        if (match(*it)) {
          watches.push_back(it->ownerWatch);
          it = observers.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Done after the lock is released, so the mutex is not held while Qt takes its own locks.
    // Without an owner the connection is empty and this does nothing.
    for (auto& c : watches) QObject::disconnect(c);
  }

  // A dead owner counts as not registered even before its entry is erased, since Qt clears the
  // QPointer before it emits destroyed.
  bool isRegistered(ObserverToken token) {
    std::lock_guard lock(mutex);
    for (const auto& o : observers) {
      if (o.token == token) return !o.hasOwner || !o.owner.isNull();
    }
    return false;
  }
};

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}

NotificationCenter::~NotificationCenter() {
  state_->removeWhere([](const Observer&) { return true; });
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter;  // lives for the whole process
  return *center;
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(QObject* owner, const QString& name,
                                                                  const void* object, Handler handler) {
  if (!handler) return 0;
  ObserverToken token;
  {
    std::lock_guard lock(state_->mutex);
    // Incremented first, so tokens start at 1 and 0 is left to mean that nothing was added.
    token = ++state_->nextToken;
    state_->observers.push_back(Observer{token, owner != nullptr, QPointer<QObject>(owner), owner, name, object,
                                         std::make_shared<Handler>(std::move(handler)), {}});
  }
  if (owner) {
    // Held weakly, because the owner may outlive the centre; the signal then finds no state.
    std::weak_ptr<State> weak = state_;
    auto watch = QObject::connect(owner, &QObject::destroyed, [weak, token] {
      if (auto state = weak.lock()) state->removeWhere([token](const Observer& o) { return o.token == token; });
    });
    std::lock_guard lock(state_->mutex);
    for (auto& o : state_->observers) {
      if (o.token == token) o.ownerWatch = watch;
    }
  }
  return token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
  state_->removeWhere([token](const Observer& o) { return o.token == token; });
}

void NotificationCenter::removeObserver(QObject* owner) {
  if (!owner) return;
  state_->removeWhere([owner](const Observer& o) { return o.ownerKey == owner; });
}

void NotificationCenter::postNotification(const Notification& notification) {
  // An observer added by a handler is not in this copy and hears only later posts.
  std::vector<std::pair<ObserverToken, std::shared_ptr<Handler>>> matching;
  {
    std::lock_guard lock(state_->mutex);
    for (const auto& o : state_->observers) {
      if (o.hasOwner && o.owner.isNull()) continue;
      if (!o.name.isEmpty() && o.name != notification.name) continue;
      if (o.object != nullptr && o.object != notification.object) continue;
      matching.emplace_back(o.token, o.handler);
    }
  }
  for (const auto& [token, handler] : matching) {
    // An earlier observer may have removed this one (or destroyed its owner).
    if (!state_->isRegistered(token)) continue;
    (*handler)(notification);
  }
}

void NotificationCenter::postNotification(const QString& name, const void* object, const QVariantMap& userInfo) {
  postNotification(Notification{name, object, userInfo});
}
