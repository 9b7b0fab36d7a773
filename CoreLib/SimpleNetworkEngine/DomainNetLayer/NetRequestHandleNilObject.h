#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"

// The handle of a request that failed before anything was sent: never busy, cancel does nothing.
class NetRequestHandleNilObject final : public INetRequestHandle {
 public:
  bool isBusy() const override { return false; }
  void cancel() override {}
};
