#pragma once

#include <QString>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

class BaseModel;

// Where every valid answer leaves its side effects (list merges, counters, the user record) before
// the caller hears of it. The cache manager implements it; start-up hands it to the engine.
class INetRespondBeanCache {
 public:
  virtual ~INetRespondBeanCache() = default;
  // Once per valid answer, on the main thread. netRespondBean is null for an operation without a
  // response class. sentForUserId is the userId of the user logged in when the request was sent
  // (empty for nobody): an answer that set out before a logout or a change of user is told apart.
  virtual void cacheNetRespondBean(const std::shared_ptr<BaseModel>& netRespondBean,
                                   const NetRequestBeanPtr& netRequestBean, const QString& sentForUserId) = 0;
};
