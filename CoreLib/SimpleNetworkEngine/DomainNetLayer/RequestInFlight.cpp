#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/RequestInFlight.h"

#include <QMutex>

#include <algorithm>
#include <vector>

namespace {

struct RequestsInFlight {
  QMutex lock;
  std::vector<const RequestInFlight*> requests;
};

// Never destroyed: a transport's blocks may let their requests go while the process exits.
RequestsInFlight& requestsInFlight() {
  static auto* list = new RequestsInFlight;
  return *list;
}

}  // namespace

RequestInFlight::RequestInFlight(NetRequestBeanPtr netRequestBean) : netRequestBean_(std::move(netRequestBean)) {
  RequestsInFlight& list = requestsInFlight();
  QMutexLocker locker(&list.lock);
  list.requests.push_back(this);
}

RequestInFlight::~RequestInFlight() { end(); }

bool RequestInFlight::end() {
  RequestsInFlight& list = requestsInFlight();
  QMutexLocker locker(&list.lock);
  return std::erase(list.requests, this) > 0;
}

bool RequestInFlight::isAny(const std::function<bool(const NetRequestBean&)>& matches) {
  std::vector<NetRequestBeanPtr> beans;
  {
    RequestsInFlight& list = requestsInFlight();
    QMutexLocker locker(&list.lock);
    for (const RequestInFlight* request : list.requests) beans.push_back(request->netRequestBean_);
  }
  // Asked outside the lock: what matches may look at anything, the engine included.
  return std::ranges::any_of(beans, [&](const NetRequestBeanPtr& bean) { return bean && matches(*bean); });
}
