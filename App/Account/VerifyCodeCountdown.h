#pragma once

#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/Scheduler.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

// The SMS-code countdown of the registration and password reset pages. start() counts 59 seconds
// down, one tick a second, the first at once: the remaining seconds are read and lowered on the
// worker pool, and what a person sees changes on the main queue through the blocks: tickBlock with
// 59, 58 ... 1; endedBlock with the tick after 1, when the timer stops; idleBlock half a second
// later. stop() sets the remaining seconds to 0, so the next tick ends the countdown; a tick in
// progress never undoes it. Starting again while a countdown runs replaces it: one runs at a time,
// and each run owns its count, so nothing of a replaced run reaches the new one.
// Owned by its page; once it is gone no block runs.
class VerifyCodeCountdown : public QObject {
 public:
  static constexpr qint64 kSeconds = 59;
  static constexpr qint64 kTickIntervalMs = 1000;
  static constexpr qint64 kIdleDelayMs = 500;

  // Where a tick reads and lowers the remaining seconds: the worker pool (GlobalQueue) unless a
  // test holds the ticks to run them when it says.
  using TickQueue = std::function<void(std::function<void()> tick)>;

  explicit VerifyCodeCountdown(QObject* parent = nullptr, TickQueue tickQueue = {});
  ~VerifyCodeCountdown() override;

  void setTickBlock(std::function<void(qint64 seconds)> block) { tickBlock_ = std::move(block); }
  void setEndedBlock(std::function<void()> block) { endedBlock_ = std::move(block); }
  void setIdleBlock(std::function<void()> block) { idleBlock_ = std::move(block); }

  void start();
  void stop();

  // Seconds left before the next tick lowers them; 0 when stopped or run out.
  qint64 timeout() const;
  // From start() until the tick that ends the countdown.
  bool isRunning() const { return running_; }

 private:
  // The remaining seconds of one run, shared by the run's ticks on the pool and this object.
  struct Shared {
    std::atomic<qint64> timeout{0};
  };
  void tickArrived(quint64 run, qint64 seconds);

  std::shared_ptr<Shared> shared_;
  TickQueue tickQueue_;
  DispatchTimer timer_;
  Scheduler::TimerId idleTimer_ = 0;
  // Each start() begins a new run; what an older run sends is dropped.
  quint64 run_ = 0;
  bool running_ = false;
  bool stopped_ = false;
  std::function<void(qint64)> tickBlock_;
  std::function<void()> endedBlock_;
  std::function<void()> idleBlock_;
};
