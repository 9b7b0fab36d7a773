#pragma once

#include "Platform/Runtime/Disposable.h"

#include <functional>
#include <mutex>

// The receiving end of one subscription to a signal. After an error, a completion or disposal it
// delivers nothing more, and the signal's cleanup runs exactly once.
template <typename T, typename E>
class Subscriber {
 public:
  using NextFn = std::function<void(const T&)>;
  using ErrorFn = std::function<void(const E&)>;
  using CompletedFn = std::function<void()>;

  Subscriber(NextFn onNext, ErrorFn onError, CompletedFn onCompleted)
      : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}
  Subscriber(const Subscriber&) = delete;
  Subscriber& operator=(const Subscriber&) = delete;

  void sendNext(const T& value) {
    NextFn next;
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      next = onNext_;
    }
    if (next) next(value);
  }

  void sendError(const E& error) {
    ErrorFn handler;
    if (!stop([&] { handler = std::move(onError_); })) return;
    if (handler) handler(error);
    runCleanup();
  }

  void sendCompleted() {
    CompletedFn handler;
    if (!stop([&] { handler = std::move(onCompleted_); })) return;
    if (handler) handler();
    runCleanup();
  }

  // Whether events still reach the receiver; long work may check this and give up.
  bool isDisposed() const {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

  // Ends the subscription from the receiving side.
  void dispose() {
    if (!stop([] {})) return;
    runCleanup();
  }

  // Called by the signal once its create block returned; runs the cleanup at once if the
  // subscription already ended inside the block.
  void attachCleanup(const Disposable& cleanup) {
    bool endedAlready;
    {
      std::lock_guard lock(mutex_);
      if (hasCleanup_) return;
      hasCleanup_ = true;
      cleanup_ = cleanup;
      endedAlready = stopped_;
    }
    if (endedAlready) runCleanup();
  }

 private:
  // Marks the subscription ended and drops the receiver's callbacks (after `take` picked one).
  template <typename Take>
  bool stop(Take take) {
    std::lock_guard lock(mutex_);
    if (stopped_) return false;
    stopped_ = true;
    take();
    onNext_ = nullptr;
    onError_ = nullptr;
    onCompleted_ = nullptr;
    return true;
  }

  void runCleanup() {
    Disposable cleanup;
    {
      std::lock_guard lock(mutex_);
      if (!hasCleanup_ || cleanupRan_) return;
      cleanupRan_ = true;
      cleanup = cleanup_;
      cleanup_ = Disposable();
    }
    cleanup.dispose();
  }

  mutable std::mutex mutex_;
  bool stopped_ = false;
  bool hasCleanup_ = false;
  bool cleanupRan_ = false;
  Disposable cleanup_;
  NextFn onNext_;
  ErrorFn onError_;
  CompletedFn onCompleted_;
};
