#pragma once

#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

class BaseModel;

// Where every valid answer leaves its side effects (list merges, counters, the user record) before
// the caller hears of it. The cache manager implements it; start-up hands it to the engine.
class INetRespondBeanCache {
 public:
  virtual ~INetRespondBeanCache() = default;
  // Once per valid answer, on the main thread. netRespondBean is null for an operation without a
  // response class.
  virtual void cacheNetRespondBean(const std::shared_ptr<BaseModel>& netRespondBean,
                                   const NetRequestBeanPtr& netRequestBean) = 0;
};
