#pragma once

#include <memory>

// What every request returns: callers keep it to cancel, background services ask isBusy to keep
// one request in flight. Dropping the handle does not cancel the request.
class INetRequestHandle {
 public:
  virtual ~INetRequestHandle() = default;
  virtual bool isBusy() const = 0;
  virtual void cancel() = 0;
};

using NetRequestHandle = std::shared_ptr<INetRequestHandle>;
