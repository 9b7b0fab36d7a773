#pragma once

// Declaring a server operation, once, in its request bean's .cpp (never in a header):
//
//   namespace {
//   const bool declaredTopicDetailNetRequestBean = declareDomainBean<TopicDetailNetRequestBean>(
//       {.path = "topicdetail", .httpMethod = "POST"},
//       {Param::required("topicId")});
//   }
//
// The request bean's class gives the operation's prefix ("TopicDetail") and, through its one line
// `using Response = TopicDetailNetRespondBean;`, the response class (several operations share one).
// Naming it here keeps it registered by name, and the owner-bound requests of screens hand callers
// that same type. The steps make the parameter builder (Param.h). An operation that sends only the
// public parameters has no builder: declareDomainBeanWithoutParams.

#include <vector>

#include "CoreLib/DomainBeans/DeclaredParseDomainBeanToDD.h"
#include "CoreLib/DomainBeans/Param.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanOperation.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"

namespace DomainBeanDeclaration {
// Registers the operation under the prefix of the request bean's class name.
bool declare(const ClassInfo& netRequestBeanClass, const ClassInfo& netRespondBeanClass, DomainBeanOperation operation);
}  // namespace DomainBeanDeclaration

template <class NetRequestBean>
bool declareDomainBean(DomainBeanOperation operation, std::vector<ParamStep> params) {
  using NetRespondBean = typename NetRequestBean::Response;
  operation.parseNetRequestDomainBeanToDataDictionary =
      std::make_shared<DeclaredParseDomainBeanToDD>(NetRequestBean::staticClassInfo(), std::move(params));
  return DomainBeanDeclaration::declare(NetRequestBean::staticClassInfo(), NetRespondBean::staticClassInfo(),
                                        std::move(operation));
}

template <class NetRequestBean>
bool declareDomainBeanWithoutParams(DomainBeanOperation operation) {
  using NetRespondBean = typename NetRequestBean::Response;
  operation.parseNetRequestDomainBeanToDataDictionary = nullptr;
  return DomainBeanDeclaration::declare(NetRequestBean::staticClassInfo(), NetRespondBean::staticClassInfo(),
                                        std::move(operation));
}

// A hook of the operation written against its own request bean class (path or method by bean).
template <class NetRequestBean, class Result>
std::function<Result(const DeclaredObject&)> byNetRequestBean(std::function<Result(const NetRequestBean&)> hook) {
  return [hook](const DeclaredObject& bean) { return hook(static_cast<const NetRequestBean&>(bean)); };
}

// The completion of an answer from its request, written against the operation's own classes.
template <class NetRequestBean, class NetRespondBean>
auto complementOf(void (*complement)(const NetRequestBean&, NetRespondBean&)) {
  return [complement](const auto& netRequestBean, const std::shared_ptr<BaseModel>& netRespondBean) {
    const auto* request = dynamic_cast<const NetRequestBean*>(&*netRequestBean);
    auto* respond = dynamic_cast<NetRespondBean*>(netRespondBean.get());
    if (request && respond) complement(*request, *respond);
  };
}
