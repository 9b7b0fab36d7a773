#include "Platform/Runtime/MainQueue.h"

#include "Platform/Runtime/Log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <deque>
#include <mutex>

namespace MainQueue {
namespace {

const QEvent::Type kWakeUpEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Items are kept in our own FIFO; the event loop only receives a wake-up per batch, so a test can
// run the queue directly (drain) without depending on Qt's posted-event bookkeeping.
class Dispatcher : public QObject {
 public:
  void enqueue(std::function<void()> work) {
    bool wake = false;
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(work));
      wake = !wakeUpPosted_;
      wakeUpPosted_ = true;
    }
    if (wake) QCoreApplication::postEvent(this, new QEvent(kWakeUpEvent));
  }

  // Runs one batch: the items queued before the call. Items they queue wait for the next turn.
  int runBatch() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(items_);
    }
    for (auto& work : batch) {
      if (work) work();
    }
    return static_cast<int>(batch.size());
  }

  bool hasItems() {
    std::lock_guard lock(mutex_);
    return !items_.empty();
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kWakeUpEvent) return QObject::event(e);
    {
      std::lock_guard lock(mutex_);
      wakeUpPosted_ = false;
    }
    runBatch();
    return true;
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> items_;
  bool wakeUpPosted_ = false;
};

Dispatcher& dispatcher() {
  static Dispatcher* instance = [] {
    auto* d = new Dispatcher;  // lives for the whole process
    if (auto* app = QCoreApplication::instance()) d->moveToThread(app->thread());
    return d;
  }();
  return *instance;
}

}  // namespace

void async(std::function<void()> work) {
  if (!work) return;
  dispatcher().enqueue(std::move(work));
}

bool isMainThread() {
  auto* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

int drain() {
  // A task that re-queues itself forever would never let the queue empty; stop after many rounds.
  constexpr int kMaxRounds = 10000;
  int ran = 0;
  for (int round = 0; round < kMaxRounds && dispatcher().hasItems(); ++round) ran += dispatcher().runBatch();
  if (dispatcher().hasItems()) Log::line("MainQueue::drain: work keeps re-queueing itself; left for the event loop");
  return ran;
}

}  // namespace MainQueue
