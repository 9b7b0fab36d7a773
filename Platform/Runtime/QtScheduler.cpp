#include "Platform/Runtime/QtScheduler.h"

#include "Platform/Runtime/MainQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimerEvent>

#include <mutex>

// Owns the Qt timers; lives on the main thread so every piece of work fires there.
class QtScheduler::Host : public QObject {
 public:
  void add(TimerId id, qint64 delayMs, std::function<void()> work) {
    {
      std::lock_guard lock(mutex_);
      pending_.insert(id, std::move(work));
    }
    auto start = [this, id, delayMs] {
      std::lock_guard lock(mutex_);
      if (!pending_.contains(id)) return;  // cancelled before the timer could start
      const int qtId = startTimer(std::chrono::milliseconds(qMax<qint64>(0, delayMs)), Qt::PreciseTimer);
      qtTimers_.insert(qtId, id);
    };
    if (MainQueue::isMainThread()) {
      start();
    } else {
      MainQueue::async(start);
    }
  }

  void remove(TimerId id) {
    std::lock_guard lock(mutex_);
    pending_.remove(id);
    // A Qt timer can only be stopped on its own thread; elsewhere it fires once more and finds nothing.
    if (!MainQueue::isMainThread()) return;
    for (auto it = qtTimers_.begin(); it != qtTimers_.end(); ++it) {
      if (it.value() == id) {
        killTimer(it.key());
        qtTimers_.erase(it);
        break;
      }
    }
  }

 protected:
  void timerEvent(QTimerEvent* event) override {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      killTimer(event->timerId());
      const TimerId id = qtTimers_.take(event->timerId());
      work = pending_.take(id);
    }
    if (work) work();
  }

 private:
  std::mutex mutex_;
  QHash<TimerId, std::function<void()>> pending_;
  QHash<int, TimerId> qtTimers_;
};

namespace {
QElapsedTimer& monotonicClock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}
}  // namespace

QtScheduler::QtScheduler() : host_(std::make_unique<Host>()) {
  if (auto* app = QCoreApplication::instance()) host_->moveToThread(app->thread());
}

QtScheduler::~QtScheduler() = default;

QtScheduler& QtScheduler::sharedInstance() {
  static QtScheduler* instance = new QtScheduler;  // lives for the whole process
  return *instance;
}

qint64 QtScheduler::nowMs() const { return monotonicClock().elapsed(); }

QDateTime QtScheduler::now() const { return QDateTime::currentDateTime(); }

Scheduler::TimerId QtScheduler::schedule(qint64 delayMs, std::function<void()> work) {
  const TimerId id = nextTimerId();
  host_->add(id, delayMs, std::move(work));
  return id;
}

void QtScheduler::cancel(TimerId id) { host_->remove(id); }
