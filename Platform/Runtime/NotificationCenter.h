#pragma once

#include "Platform/Runtime/Notification.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

// Delivers notifications synchronously, on the poster's thread, to every matching observer in the
// order they were added.
class NotificationCenter {
 public:
  using ObserverToken = quint64;  // 0 is never a valid token
  using Handler = std::function<void(const Notification&)>;

  NotificationCenter();
  ~NotificationCenter();
  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

  static NotificationCenter& defaultCenter();

  // An empty `name` observes every name; a null `object` observes every sender. The observer is
  // dropped when `owner` is destroyed (a null owner keeps it until removed).
  ObserverToken addObserver(QObject* owner, const QString& name, const void* object, Handler handler);
  void removeObserver(ObserverToken token);
  void removeObserver(QObject* owner);

  void postNotification(const Notification& notification);
  void postNotification(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});

 private:
  struct State;
  std::shared_ptr<State> state_;
};
