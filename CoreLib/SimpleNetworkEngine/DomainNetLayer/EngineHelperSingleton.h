#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ICustomHttpHeaders.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IDomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IGetServerResponseDataValidityData.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetLayerInterface.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestDeviceFacts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestPublicParams.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetResponseDataToNSDictionary.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetResponseRawEntityDataUnpack.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IServerResponseDataValidityTest.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ISpliceFullUrlByDomainBeanSpecialPath.h"
#include "Platform/Runtime/Singleton.h"

// Holds the steps of the request engine that depend on the server (public parameters, headers,
// address, unpacking, JSON, envelope, data getter), the transport, and what the engine reads of
// the rest of the app (the login session, the device facts). Each strategy is a stateless object
// made at creation; start-up and tests may replace them. Used on the main thread.
class EngineHelperSingleton : public Singleton<EngineHelperSingleton> {
 public:
  // No request of this app packs its own body: always nullptr.
  std::shared_ptr<IPostDataPackage> postDataPackageFunction() const { return nullptr; }

  std::shared_ptr<INetResponseRawEntityDataUnpack> netResponseRawEntityDataUnpackFunction() const { return unpack_; }
  void setNetResponseRawEntityDataUnpackFunction(std::shared_ptr<INetResponseRawEntityDataUnpack> s) { unpack_ = std::move(s); }

  std::shared_ptr<INetResponseDataToNSDictionary> netResponseDataToNSDictionaryFunction() const { return toDictionary_; }
  void setNetResponseDataToNSDictionaryFunction(std::shared_ptr<INetResponseDataToNSDictionary> s) { toDictionary_ = std::move(s); }

  std::shared_ptr<IServerResponseDataValidityTest> serverResponseDataValidityTestFunction() const { return validityTest_; }
  void setServerResponseDataValidityTestFunction(std::shared_ptr<IServerResponseDataValidityTest> s) { validityTest_ = std::move(s); }

  std::shared_ptr<IGetServerResponseDataValidityData> getServerResponseDataValidityDataFunction() const { return dataGetter_; }
  void setServerResponseDataValidityDataFunction(std::shared_ptr<IGetServerResponseDataValidityData> s) { dataGetter_ = std::move(s); }

  std::shared_ptr<INetRequestPublicParams> netRequestPublicParamsFunction() const { return publicParams_; }
  void setNetRequestPublicParamsFunction(std::shared_ptr<INetRequestPublicParams> s) { publicParams_ = std::move(s); }

  std::shared_ptr<ICustomHttpHeaders> customHttpHeadersFunction() const { return headers_; }
  void setCustomHttpHeadersFunction(std::shared_ptr<ICustomHttpHeaders> s) { headers_ = std::move(s); }

  std::shared_ptr<ISpliceFullUrlByDomainBeanSpecialPath> spliceFullUrlByDomainBeanSpecialPathFunction() const { return splice_; }
  void setSpliceFullUrlByDomainBeanSpecialPathFunction(std::shared_ptr<ISpliceFullUrlByDomainBeanSpecialPath> s) { splice_ = std::move(s); }

  // The transport every request goes through: the HTTP layer, unless a test put another in its
  // place (nullptr puts the HTTP layer back).
  std::shared_ptr<INetLayerInterface> netLayerInterfaceFunction() const;
  void setNetLayerInterfaceFunction(std::shared_ptr<INetLayerInterface> netLayer) { netLayer_ = std::move(netLayer); }
  // What was put in the HTTP layer's place, or nullptr (for restoring the seam as it was).
  std::shared_ptr<INetLayerInterface> replacedNetLayerInterface() const { return netLayer_; }

  // A new helper of the operation the request bean's class name selects, or nullptr when the
  // name lacks "NetRequestBean" or no operation of that prefix is declared.
  std::shared_ptr<IDomainBeanHelper> domainBeanHelperByNetRequestBeanClassName(const QString& className) const;

  // The login session; with none set, nobody is logged in.
  void setNetRequestSession(std::shared_ptr<INetRequestSession> session) { session_ = std::move(session); }
  std::shared_ptr<INetRequestSession> netRequestSession() const { return session_; }
  std::optional<NetRequestSessionUser> latestLoginUser() const;

  // Facts about the device and the app; never null.
  std::shared_ptr<INetRequestDeviceFacts> deviceFacts() const { return deviceFacts_; }
  void setDeviceFacts(std::shared_ptr<INetRequestDeviceFacts> deviceFacts);

 private:
  friend class Singleton<EngineHelperSingleton>;
  EngineHelperSingleton();

  std::shared_ptr<INetResponseRawEntityDataUnpack> unpack_;
  std::shared_ptr<INetResponseDataToNSDictionary> toDictionary_;
  std::shared_ptr<IServerResponseDataValidityTest> validityTest_;
  std::shared_ptr<IGetServerResponseDataValidityData> dataGetter_;
  std::shared_ptr<INetRequestPublicParams> publicParams_;
  std::shared_ptr<ICustomHttpHeaders> headers_;
  std::shared_ptr<ISpliceFullUrlByDomainBeanSpecialPath> splice_;
  std::shared_ptr<INetLayerInterface> netLayer_;
  std::shared_ptr<INetRequestSession> session_;
  std::shared_ptr<INetRequestDeviceFacts> deviceFacts_;
};
