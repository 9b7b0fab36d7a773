/*
 * Wires up the default strategies of the request engine and resolves the parts that need a
 * decision at call time. A request bean's class name is turned into a prefix, the prefix into a
 * declaration, and the declaration into a fresh helper. The transport and the login session may be
 * unset, and the getters here handle that case.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"

#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/CustomHttpHeaders.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DefaultNetRequestDeviceFacts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/GetServerResponseDataValidityData.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestPublicParams.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseDataToNSDictionary.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseRawEntityDataUnpack.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerResponseDataValidityTest.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SpliceFullUrlByDomainBeanSpecialPath.h"

// netLayer_ and session_ are deliberately absent from this list: null there means the shared HTTP
// layer and nobody logged in.
EngineHelperSingleton::EngineHelperSingleton()
    : unpack_(std::make_shared<NetResponseRawEntityDataUnpack>()),
      toDictionary_(std::make_shared<NetResponseDataToNSDictionary>()),
      validityTest_(std::make_shared<ServerResponseDataValidityTest>()),
      dataGetter_(std::make_shared<GetServerResponseDataValidityData>()),
      publicParams_(std::make_shared<NetRequestPublicParams>()),
      headers_(std::make_shared<CustomHttpHeaders>()),
      splice_(std::make_shared<SpliceFullUrlByDomainBeanSpecialPath>()),
      deviceFacts_(std::make_shared<DefaultNetRequestDeviceFacts>()) {}

std::shared_ptr<IDomainBeanHelper> EngineHelperSingleton::domainBeanHelperByNetRequestBeanClassName(
    const QString& className) const {
  // Two separate misses end in nullptr: a name without the suffix, and a prefix with no
  // declaration. "PostsListNetRequestBean" looks up "PostsList".
  const auto prefix = DomainBeanRegistry::prefixOfNetRequestBeanClassName(className);
  if (!prefix) return nullptr;
  auto operation = DomainBeanRegistry::operationByPrefix(*prefix);
  if (!operation) return nullptr;
  // The declaration is already a private copy, so it can be moved into the helper; replacing the
  // registered operation later does not change helpers already handed out.
  return std::make_shared<DomainBeanHelper>(std::move(*operation));
}

std::shared_ptr<INetLayerInterface> EngineHelperSingleton::netLayerInterfaceFunction() const {
  // Decided on each call, so a replacement affects the next caller, while a pointer fetched
  // earlier keeps its old transport.
  if (netLayer_) return netLayer_;
  // The HTTP layer lives to the end of the process; the pointer does not own it.
  return std::shared_ptr<INetLayerInterface>(&HttpEngineOfAFNetworkingSingleton::sharedInstance(),
                                             [](INetLayerInterface*) {});
}

std::optional<NetRequestSessionUser> EngineHelperSingleton::latestLoginUser() const {
  if (!session_) return std::nullopt;
  return session_->latestLoginUser();
}

void EngineHelperSingleton::setDeviceFacts(std::shared_ptr<INetRequestDeviceFacts> deviceFacts) {
  // Null restores the default object, which keeps deviceFacts() from ever returning null.
  deviceFacts_ = deviceFacts ? std::move(deviceFacts) : std::make_shared<DefaultNetRequestDeviceFacts>();
}
