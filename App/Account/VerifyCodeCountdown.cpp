#include "App/Account/VerifyCodeCountdown.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"

#include <QPointer>

VerifyCodeCountdown::VerifyCodeCountdown(QObject* parent, TickQueue tickQueue)
    : QObject(parent), shared_(std::make_shared<Shared>()), tickQueue_(std::move(tickQueue)) {
  if (!tickQueue_) tickQueue_ = [](std::function<void()> tick) { GlobalQueue::async(std::move(tick)); };
}

VerifyCodeCountdown::~VerifyCodeCountdown() {
  if (idleTimer_) Scheduler::cancelAnywhere(idleTimer_);
}

qint64 VerifyCodeCountdown::timeout() const { return shared_->timeout.load(); }

void VerifyCodeCountdown::start() {
  const quint64 run = ++run_;
  running_ = true;
  stopped_ = false;
  if (idleTimer_) Scheduler::cancelAnywhere(idleTimer_);
  idleTimer_ = 0;
  // Each run counts on its own: a tick of the run replaced, still on its way through the pool,
  // lowers the old count and never the new one.
  shared_ = std::make_shared<Shared>();
  shared_->timeout.store(kSeconds);

  QPointer<VerifyCodeCountdown> self(this);
  std::shared_ptr<Shared> shared = shared_;
  timer_.setEventHandler([self, shared, run, queue = tickQueue_] {
    queue([self, shared, run] {
      // Lowered only while above 0, so a stop() between the read and the write wins.
      qint64 seconds = shared->timeout.load();
      while (seconds > 0 && !shared->timeout.compare_exchange_weak(seconds, seconds - 1)) {
      }
      MainQueue::async([self, run, seconds] {
        if (self) self->tickArrived(run, seconds);
      });
    });
  });
  timer_.start(0, kTickIntervalMs);
}

void VerifyCodeCountdown::stop() {
  shared_->timeout.store(0);
  stopped_ = true;
}

void VerifyCodeCountdown::tickArrived(quint64 run, qint64 seconds) {
  if (run != run_ || !running_) return;
  if (seconds > 0) {
    // Read before a stop() that the page has shown already.
    if (stopped_) return;
    if (tickBlock_) tickBlock_(seconds % 60);
    return;
  }
  running_ = false;
  timer_.cancel();
  if (endedBlock_) endedBlock_();
  QPointer<VerifyCodeCountdown> self(this);
  idleTimer_ = Scheduler::current().schedule(kIdleDelayMs, [self, run] {
    if (!self || run != self->run_) return;
    self->idleTimer_ = 0;
    if (self->idleBlock_) self->idleBlock_();
  });
}
