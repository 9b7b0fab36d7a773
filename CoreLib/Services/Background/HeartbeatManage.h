#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Singleton.h"

// The app's one periodic poll of the server. Every 60 seconds, while a user is logged in, it asks how
// many messages and notices are new since the newest ones cached and whether the star is online; it
// keeps those as observable properties that screens watch (observers hear every set, changed or not)
// and posts "HasNewMessage", "HasNewNotice" and "MxyOnlineStatusChange". Each tick with a user also
// refreshes the user record and counts one point of online time. Paused while the messages screen shows.
class HeartbeatManage : public Singleton<HeartbeatManage> {
 public:
  static constexpr qint64 kIntervalMs = 60 * 1000;

  // Starts the 60-second timer, the first tick 60 seconds from now; does nothing while it runs.
  void start();
  // Stops the timer and cancels the running heartbeat request.
  void stop();
  bool isRunning() const { return timer_.isRunning(); }

  // One tick (the timer's work).
  void timerFireMethod();

  void resetNewMessageMark();
  void resetNewNoticeMark();
  // Both, messages first (logout).
  void resetAllMark();

  qint64 newMessageNumber() const { return newMessageNumber_.get(); }
  void setNewMessageNumber(qint64 value) { newMessageNumber_.set(value); }
  const Observable<qint64>& newMessageNumberObservable() const { return newMessageNumber_; }

  qint64 newNoticeNumber() const { return newNoticeNumber_.get(); }
  void setNewNoticeNumber(qint64 value) { newNoticeNumber_.set(value); }
  const Observable<qint64>& newNoticeNumberObservable() const { return newNoticeNumber_; }

  // The star's online state from the last heartbeat answer or the star home page answer.
  bool isMxyOnline() const { return isMxyOnline_.get(); }
  void setIsMxyOnline(bool value) { isMxyOnline_.set(value); }
  const Observable<bool>& isMxyOnlineObservable() const { return isMxyOnline_; }

  NetRequestHandle netRequestHandleForHearbeat() const { return netRequestHandleForHearbeat_; }

 private:
  friend class Singleton<HeartbeatManage>;
  HeartbeatManage();

  void sendHeartbeat();

  Observable<qint64> newMessageNumber_{0};
  Observable<qint64> newNoticeNumber_{0};
  Observable<bool> isMxyOnline_{false};
  DispatchTimer timer_;
  NetRequestHandle netRequestHandleForHearbeat_;
};
