#pragma once

#include "CoreLib/HttpEngine/HttpTransferHandle.h"

// The handle of HttpEngineOfMKNetworkKitSingleton's transfers.
class HttpRequestHandleOfMKNetworkKit final : public HttpTransferHandle {
 public:
  using HttpTransferHandle::HttpTransferHandle;
};
