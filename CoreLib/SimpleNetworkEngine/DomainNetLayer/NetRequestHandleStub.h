#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"

// The handle of a request answered from canned data: busy from creation until the canned answer
// is delivered or the request is cancelled.
class NetRequestHandleStub final : public INetRequestHandle, public INetRequestIsCancelled {
 public:
  bool isBusy() const override { return busy_; }
  void cancel() override { busy_ = false; }
  bool isCancelled() const override { return !busy_; }
  void setBusy(bool busy) { busy_ = busy; }

 private:
  bool busy_ = true;
};
