/*
 * Swaps the engine's process-wide collaborators for a test and puts them back afterwards. The
 * constructor takes a snapshot of every seam it knows, the use... methods write straight to the
 * global setters, and the destructor writes the snapshot back. Each use... method returns the
 * object itself, so calls can be chained.
 */
#include "ScopedEngineSeams.h"

#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginSessionForServices.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

namespace {
EngineHelperSingleton& helper() { return EngineHelperSingleton::sharedInstance(); }
SimpleNetworkEngineSingleton& engine() { return SimpleNetworkEngineSingleton::sharedInstance(); }
}  // namespace

// The snapshot is taken by the member initialisers, so making a Found is what reads the globals.
// The shared pointers keep the replaced objects alive until they are put back. A new seam needs a
// member here and a line in the destructor.
struct ScopedEngineSeams::Found {
  std::shared_ptr<INetLayerInterface> transport = helper().replacedNetLayerInterface();
  std::shared_ptr<INetRequestSession> session = helper().netRequestSession();
  std::shared_ptr<INetRequestDeviceFacts> deviceFacts = helper().deviceFacts();
  std::shared_ptr<INetRespondBeanCache> sideEffects = engine().netRespondBeanCache();
  QString serverBaseUrl = ServerBaseUrl();
  bool isUseStub = DomainBeanStub::isUseStub();
  DomainBeanStub::StubSource stubSource = DomainBeanStub::stubSource();
  std::shared_ptr<IListAnchorProvider> listAnchors = ListAnchors::currentProvider();
  std::shared_ptr<ILoginSessionForServices> servicesSession = LoginSessionForServices::loginSession();
  ServiceRequestSender::Sender requestSender = ServiceRequestSender::currentSender();
};

ScopedEngineSeams::ScopedEngineSeams() : found_(std::make_unique<Found>()) {}

// Puts back all ten seams, touched or not, so wiring that other code did meanwhile is undone as
// well. Objects whose lives overlap have to go in reverse order of making: if the first went
// before the second, the second would bring the first one's replacements back.
ScopedEngineSeams::~ScopedEngineSeams() {
  helper().setNetLayerInterfaceFunction(found_->transport);
  helper().setNetRequestSession(found_->session);
  helper().setDeviceFacts(found_->deviceFacts);
  engine().setNetRespondBeanCache(found_->sideEffects);
  setServerBaseUrl(found_->serverBaseUrl);
  DomainBeanStub::setUseStub(found_->isUseStub);
  DomainBeanStub::setStubSource(found_->stubSource);
  ListAnchors::setProvider(found_->listAnchors);
  LoginSessionForServices::setLoginSession(found_->servicesSession);
  ServiceRequestSender::setSender(found_->requestSender);
}

// Calling a use... method twice leaves the later value in force; the snapshot still holds what was
// there at construction.
ScopedEngineSeams& ScopedEngineSeams::useTransport(std::shared_ptr<INetLayerInterface> netLayer) {
  helper().setNetLayerInterfaceFunction(std::move(netLayer));
  return *this;
}

ScopedEngineSeams& ScopedEngineSeams::useSession(std::shared_ptr<INetRequestSession> session) {
  helper().setNetRequestSession(std::move(session));
  return *this;
}

ScopedEngineSeams& ScopedEngineSeams::useDeviceFacts(std::shared_ptr<INetRequestDeviceFacts> deviceFacts) {
  helper().setDeviceFacts(std::move(deviceFacts));
  return *this;
}

ScopedEngineSeams& ScopedEngineSeams::useSideEffects(std::shared_ptr<INetRespondBeanCache> cache) {
  engine().setNetRespondBeanCache(std::move(cache));
  return *this;
}

ScopedEngineSeams& ScopedEngineSeams::useServerBaseUrl(const QString& baseUrl) {
  setServerBaseUrl(baseUrl);
  return *this;
}

// Sets the switch and the source together. No other method here turns the switch off again; the
// destructor restores what it was.
ScopedEngineSeams& ScopedEngineSeams::useStub(DomainBeanStub::StubSource source) {
  DomainBeanStub::setUseStub(true);
  DomainBeanStub::setStubSource(std::move(source));
  return *this;
}

ScopedEngineSeams& ScopedEngineSeams::useListAnchors(std::shared_ptr<IListAnchorProvider> provider) {
  ListAnchors::setProvider(std::move(provider));
  return *this;
}

// One cache object serves both seams, the engine's side effects and the list anchors. It is
// reloaded before it is wired, so that the engine meets what the device holds now and not what the
// singleton still had in memory.
ScopedEngineSeams& ScopedEngineSeams::useListCache() {
  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  cache.reloadFromDevice();
  return useSideEffects(unowned(cache)).useListAnchors(unowned(cache));
}

// A seam apart from useSession: a login manager that is to serve both the engine and the services
// has to be passed to both, as RunningClient does.
ScopedEngineSeams& ScopedEngineSeams::useServicesSession(std::shared_ptr<ILoginSessionForServices> session) {
  LoginSessionForServices::setLoginSession(std::move(session));
  return *this;
}

ScopedEngineSeams& ScopedEngineSeams::useRequestSender(ServiceRequestSender::Sender sender) {
  ServiceRequestSender::setSender(std::move(sender));
  return *this;
}
