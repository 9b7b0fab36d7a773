#pragma once

#include "CoreLib/HttpEngine/HttpTransferHandle.h"

// The handle of HttpEngineOfAFNetworkingSingleton's transfers.
class HttpRequestHandleOfAFNetworkingOfAFHTTPRequestOperation final : public HttpTransferHandle {
 public:
  using HttpTransferHandle::HttpTransferHandle;
};
