#pragma once

#include "Platform/Runtime/Scheduler.h"

#include <memory>

// The product's scheduler: Qt timers on the main thread, the system clock.
class QtScheduler final : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  static QtScheduler& sharedInstance();

  qint64 nowMs() const override;
  QDateTime now() const override;
  TimerId schedule(qint64 delayMs, std::function<void()> work) override;
  void cancel(TimerId id) override;

 private:
  class Host;
  std::unique_ptr<Host> host_;
};
