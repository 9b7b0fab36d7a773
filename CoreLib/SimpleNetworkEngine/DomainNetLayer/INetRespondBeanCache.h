#pragma once

#include <QString>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

class BaseModel;

// Where every valid answer leaves its side effects (list merges, counters, the user record) before
// the caller hears of it, and where each request's end is heard. The cache manager implements it;
// start-up hands it to the engine.
class INetRespondBeanCache {
 public:
  virtual ~INetRespondBeanCache() = default;
  // Once per valid answer, on the main thread. netRespondBean is null for an operation without a
  // response class. sentForUserId is the userId of the user logged in when the request was sent
  // (empty for nobody): an answer that set out before a logout or a change of user is told apart.
  // sentOrder is the request's place among all the requests the engine sent (1 the first, a later
  // request a larger number): answers overtake one another on the way back, and an answer to an
  // earlier request is told apart from one to a later request that was heard first.
  virtual void cacheNetRespondBean(const std::shared_ptr<BaseModel>& netRespondBean,
                                   const NetRequestBeanPtr& netRequestBean, const QString& sentForUserId,
                                   quint64 sentOrder) = 0;
  // Once per request sent with side effects, on the main thread, when it ends: after its valid
  // answer's side effects, or on its failure or cancellation, before its caller hears. The request
  // is no longer in flight then (SimpleNetworkEngineSingleton::isAnyRequestInFlight).
  virtual void requestEnded(const NetRequestBeanPtr& netRequestBean) = 0;
};
