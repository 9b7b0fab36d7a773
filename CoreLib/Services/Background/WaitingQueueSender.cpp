/*
 * Sends queued ids one by one and removes each only when its request is settled. The timer tick
 * picks the id at the end of the list, and the request's blocks come back to remove it. Timer,
 * list and handle live in a shared state that the blocks hold weakly, so an answer arriving after
 * the sender is gone does nothing.
 */
#include "CoreLib/Services/Background/WaitingQueueSender.h"

#include "CoreLib/Services/Background/ServiceRequestSender.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/SerialQueue.h"

struct WaitingQueueSender::State {
  State(const QString& label, RequestBeanFactory factory) : syncQueue(label), makeRequestBean(std::move(factory)) {}

  SerialQueue syncQueue;
  QStringList waitingQueue;  // touched only through syncQueue
  DispatchTimer timer;
  NetRequestHandle handle;
  RequestBeanFactory makeRequestBean;

  // Removes the oldest id once its request is settled, if it is still the oldest.
  void removeOldest(const QString& item) {
    // Ids may have been added meanwhile, but they go to the front: with [B, A] and A being sent,
    // inserting C gives [C, B, A], and A is still last.
    syncQueue.sync([&] {
      if (!waitingQueue.isEmpty() && waitingQueue.last() == item) waitingQueue.removeLast();
    });
  }
};

WaitingQueueSender::WaitingQueueSender(const QString& label, RequestBeanFactory makeRequestBean)
    : state_(std::make_shared<State>(label, std::move(makeRequestBean))) {
  // The handler captures the raw pointer, so the timer must be cancelled before this object goes;
  // the destructor does it through stop().
  state_->timer.setEventHandler([this] { timerFireMethod(); });
}

WaitingQueueSender::~WaitingQueueSender() { stop(); }

void WaitingQueueSender::start() {
  if (state_->timer.isRunning()) return;
  state_->timer.start(kIntervalMs, kIntervalMs);
}

void WaitingQueueSender::stop() {
  state_->timer.cancel();
  if (state_->handle) state_->handle->cancel();
}

bool WaitingQueueSender::isRunning() const { return state_->timer.isRunning(); }

void WaitingQueueSender::insertItem(const QString& item) {
  if (item.isEmpty()) return;
  state_->syncQueue.sync([&] { state_->waitingQueue.prepend(item); });
}

QStringList WaitingQueueSender::waitingQueue() const {
  QStringList snapshot;
  state_->syncQueue.sync([&] { snapshot = state_->waitingQueue; });
  return snapshot;
}

void WaitingQueueSender::timerFireMethod() {
  if (state_->handle && state_->handle->isBusy()) return;
  QString oldest;
  // The id is copied out, not taken out, so a cancelled or failed request loses nothing. The guard
  // queue is released before the request is sent.
  state_->syncQueue.sync([&] {
    if (!state_->waitingQueue.isEmpty()) oldest = state_->waitingQueue.last();
  });
  if (oldest.isEmpty()) return;

  std::weak_ptr<State> weak = state_;
  state_->handle = ServiceRequestSender::send(
      state_->makeRequestBean(oldest),
      [weak, oldest](const auto&) {
        if (auto state = weak.lock()) state->removeOldest(oldest);
      },
      [weak, oldest](const ErrorBean& error) {
        if (!ServiceRequestSender::isFinalRefusal(error)) return;  // sent again at a later tick
        if (auto state = weak.lock()) state->removeOldest(oldest);
      });
}

NetRequestHandle WaitingQueueSender::netRequestHandle() const { return state_->handle; }
