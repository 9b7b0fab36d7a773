#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <memory>

#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/NotificationCenter.h"

// Hears the app's own notifications, in the order they are delivered.
class NotificationRecorder {
 public:
  NotificationRecorder() {
    for (int value = NotificationNameEnumHasNewMessage; value <= NotificationNameEnumFirstGiveProp; ++value) {
      const QString name = notificationNameForEnum(static_cast<NotificationNameEnum>(value));
      NotificationCenter::defaultCenter().addObserver(&owner_, name, nullptr,
                                                      [this](const Notification& n) { names_ << n.name; });
    }
  }
  // Delivers what the notification queue holds (it posts after the current turn).
  QStringList delivered() {
    MainQueue::drain();
    return names_;
  }
  void clear() {
    MainQueue::drain();
    names_.clear();
  }

 private:
  QObject owner_;
  QStringList names_;
};

inline std::shared_ptr<LoginNetRespondBean> userRecord(const char* json) {
  return makeModel<LoginNetRespondBean>(QJsonDocument::fromJson(json).object());
}

template <class T>
std::shared_ptr<T> answerFrom(const char* json) {
  return makeModel<T>(QJsonDocument::fromJson(json).object());
}

// The next place among the requests sent, as the engine numbers them for the side effects: each
// call is later than the one before.
inline quint64 nextSentOrder() {
  static quint64 sent = 0;
  return ++sent;
}

// Nobody logged in, no archives, empty lists, no queued notification.
inline void resetSession() {
  LoginManager::sharedInstance().logout();
  GlobalDataCacheForDisk::setShowedUserUpgradeDialogMark(false);
  CacheManageSingleton::sharedInstance().reloadFromDevice();
  MainQueue::drain();
}
