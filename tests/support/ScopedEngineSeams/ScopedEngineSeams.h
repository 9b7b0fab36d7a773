#pragma once

#include <QString>

#include <memory>

#include "CoreLib/DomainBeans/IListAnchorProvider.h"
#include "CoreLib/Services/Session/ILoginSessionForServices.h"
#include "CoreLib/Services/Background/ServiceRequestSender.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanStub.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetLayerInterface.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestDeviceFacts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRespondBeanCache.h"

// Every seam of the request engine that a test may replace, held for one scope: construction notes
// how each seam is set, the use* calls replace seams, and destruction puts every seam back as it was
// found (not merely to its default), so guards nest and a test leaves nothing behind for the next.
//
//   ScopedEngineSeams seams;
//   seams.useTransport(netLayer).useSession(session).useServerBaseUrl(baseUrl());
//
// Seams: the transport, the engine's login session, the device facts, the side effects of answers,
// the server's base address, the canned answers, the list anchors, the services' login session and
// the services' request sender. Main thread only.
class ScopedEngineSeams {
 public:
  ScopedEngineSeams();
  ~ScopedEngineSeams();
  ScopedEngineSeams(const ScopedEngineSeams&) = delete;
  ScopedEngineSeams& operator=(const ScopedEngineSeams&) = delete;

  // nullptr puts the HTTP layer back.
  ScopedEngineSeams& useTransport(std::shared_ptr<INetLayerInterface> netLayer);
  ScopedEngineSeams& useSession(std::shared_ptr<INetRequestSession> session);
  // nullptr puts the machine's own facts back.
  ScopedEngineSeams& useDeviceFacts(std::shared_ptr<INetRequestDeviceFacts> deviceFacts);
  ScopedEngineSeams& useSideEffects(std::shared_ptr<INetRespondBeanCache> cache);
  ScopedEngineSeams& useServerBaseUrl(const QString& baseUrl);
  // Switches canned answers on with that source.
  ScopedEngineSeams& useStub(DomainBeanStub::StubSource source);
  ScopedEngineSeams& useListAnchors(std::shared_ptr<IListAnchorProvider> provider);
  // The app's list cache, reloaded from the device, as start-up wires it: answers are merged into
  // it before they are reported, and list requests take their anchors from it.
  ScopedEngineSeams& useListCache();
  ScopedEngineSeams& useServicesSession(std::shared_ptr<ILoginSessionForServices> session);
  // An empty sender sends through the engine.
  ScopedEngineSeams& useRequestSender(ServiceRequestSender::Sender sender);

  // A pointer to a process-wide service that does not own it, for the use* calls
  // (useSession(unowned(LoginManager::sharedInstance()))).
  template <class T>
  static std::shared_ptr<T> unowned(T& service) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), &service);
  }

 private:
  struct Found;
  std::unique_ptr<Found> found_;
};
