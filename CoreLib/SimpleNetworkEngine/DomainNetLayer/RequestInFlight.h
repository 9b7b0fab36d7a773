#pragma once

#include <functional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

// A request the engine has sent whose answer leaves side effects, from its sending until its end:
// its answer handled, its failure or its cancellation heard. The transport's blocks hold it and the
// engine ends it when one of them runs. One that the transport lets go of without calling either (a
// transport torn down with the request still pending) is no longer in flight either, though nothing
// ended it. Thread-safe.
class RequestInFlight {
 public:
  explicit RequestInFlight(NetRequestBeanPtr netRequestBean);
  ~RequestInFlight();
  RequestInFlight(const RequestInFlight&) = delete;
  RequestInFlight& operator=(const RequestInFlight&) = delete;

  // Takes the request off the requests in flight; true the first time only.
  bool end();

  // Whether a request in flight matches.
  static bool isAny(const std::function<bool(const NetRequestBean&)>& matches);

 private:
  NetRequestBeanPtr netRequestBean_;
};
