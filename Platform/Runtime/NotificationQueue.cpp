/*
 * Collects notifications and posts them through the centre in batches from the main queue. The
 * first one enqueued schedules a flush and later ones join it until it takes the list; what
 * observers enqueue during a flush waits for the next. A flush that runs after the queue is
 * destroyed finds its state gone and posts nothing.
 */
#include "Platform/Runtime/NotificationQueue.h"

#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/NotificationCenter.h"

#include <mutex>
#include <vector>

struct NotificationQueue::State : std::enable_shared_from_this<NotificationQueue::State> {
  explicit State(NotificationCenter& c) : center(c) {}

  NotificationCenter& center;
  std::mutex mutex;
  std::vector<Notification> waiting;
  bool flushQueued = false;

  void flush() {
    std::vector<Notification> batch;
    {
      std::lock_guard lock(mutex);
      batch.swap(waiting);
      flushQueued = false;
    }
    for (const auto& n : batch) center.postNotification(n);
  }
};

NotificationQueue::NotificationQueue(NotificationCenter& center) : state_(std::make_shared<State>(center)) {}

NotificationQueue::~NotificationQueue() = default;

NotificationQueue& NotificationQueue::defaultQueue() {
  static NotificationQueue* queue = new NotificationQueue(NotificationCenter::defaultCenter());
  return *queue;
}

void NotificationQueue::enqueueNotificationAsap(const Notification& notification) {
  bool scheduleFlush = false;
  {
    std::lock_guard lock(state_->mutex);
    auto& waiting = state_->waiting;
    // Erased and appended again rather than replaced in place, so A, B, A is posted as B, A.
    // userInfo is not compared.
    std::erase_if(waiting, [&](const Notification& n) {
      return n.name == notification.name && n.object == notification.object;
    });
    waiting.push_back(notification);
    scheduleFlush = !state_->flushQueued;
    state_->flushQueued = true;
  }
  if (scheduleFlush) {
    std::weak_ptr<State> weak = state_;
    MainQueue::async([weak] {
      if (auto state = weak.lock()) state->flush();
    });
  }
}
