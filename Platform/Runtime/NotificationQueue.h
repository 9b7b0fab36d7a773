#pragma once

#include "Platform/Runtime/Notification.h"

#include <memory>

class NotificationCenter;

// Posts notifications through a centre on the main thread after the current event-loop turn.
// Notifications waiting with the same name and sender are coalesced: the newest one replaces them.
class NotificationQueue {
 public:
  explicit NotificationQueue(NotificationCenter& center);
  ~NotificationQueue();
  NotificationQueue(const NotificationQueue&) = delete;
  NotificationQueue& operator=(const NotificationQueue&) = delete;

  // Posts through NotificationCenter::defaultCenter().
  static NotificationQueue& defaultQueue();

  // Safe from any thread.
  void enqueueNotificationAsap(const Notification& notification);

 private:
  struct State;
  std::shared_ptr<State> state_;
};
