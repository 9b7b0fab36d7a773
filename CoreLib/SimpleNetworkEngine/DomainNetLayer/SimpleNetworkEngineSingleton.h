#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRespondBeanCache.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestOperationPriorityEnum.h"
#include "Platform/Runtime/Signal.h"
#include "Platform/Runtime/Singleton.h"

class BaseModel;

// The one door to the server. A request bean goes in; the engine finds its operation, adds the
// public parameters and the operation's own, sends it through the transport, tests the answer's
// envelope, builds the response bean, lets the caches apply its side effects, and only then
// reports to the caller. Every block is optional and runs on the main thread:
//   begin      first, before any test, on the caller's thread;
//   succeeded  after a valid answer and its side effects;
//   failed     after any failure, with its ErrorBean;
//   end        after succeeded or failed, never without one of them.
// A request that fails before anything is sent calls begin, failed and end before the call returns
// and answers a handle that is never busy. After the caller cancels the handle no block runs.
class SimpleNetworkEngineSingleton : public Singleton<SimpleNetworkEngineSingleton> {
 public:
  using NetRespondBeanPtr = std::shared_ptr<BaseModel>;
  using BeginBlock = std::function<void()>;
  using SuccessedBlock = std::function<void(const NetRespondBeanPtr& netRespondBean)>;
  using FailedBlock = std::function<void(const ErrorBean& error)>;
  using EndBlock = std::function<void()>;
  using NetRespondBeanSignal = Signal<NetRespondBeanPtr, ErrorBean>;

  // Bean requests; the short forms use the normal priority.
  NetRequestHandle requestDomainBeanWithRequestDomainBean(const NetRequestBeanPtr& netRequestBean, int priority,
                                                          BeginBlock beginBlock, SuccessedBlock successedBlock,
                                                          FailedBlock failedBlock, EndBlock endBlock);
  NetRequestHandle requestDomainBeanWithRequestDomainBean(const NetRequestBeanPtr& netRequestBean);
  NetRequestHandle requestDomainBeanWithRequestDomainBean(const NetRequestBeanPtr& netRequestBean,
                                                          SuccessedBlock successedBlock, FailedBlock failedBlock);
  NetRequestHandle requestDomainBeanWithRequestDomainBean(const NetRequestBeanPtr& netRequestBean,
                                                          BeginBlock beginBlock, SuccessedBlock successedBlock,
                                                          FailedBlock failedBlock, EndBlock endBlock);
  NetRequestHandle requestDomainBeanWithRequestDomainBean(const NetRequestBeanPtr& netRequestBean, int priority,
                                                          SuccessedBlock successedBlock, FailedBlock failedBlock);

  // The full form at normal priority, except that a valid answer leaves nothing behind: no side
  // effects in the caches and the login session, so a login answered here logs nobody in and the
  // user logged in stays. For trying the server's operations by hand (the developer's screen).
  NetRequestHandle requestDomainBeanWithoutSideEffects(const NetRequestBeanPtr& netRequestBean, BeginBlock beginBlock,
                                                       SuccessedBlock successedBlock, FailedBlock failedBlock,
                                                       EndBlock endBlock);

  // Cold signals: each subscription sends the request anew; the response bean arrives as the one
  // value followed by completion, a failure as the error. Disposing the subscription cancels the
  // request. An immediate failure arrives during subscribe(). isUseCache is accepted and ignored.
  NetRespondBeanSignal signalForNetRequestDomainBean(const NetRequestBeanPtr& netRequestBean);
  NetRespondBeanSignal signalForNetRequestDomainBean(const NetRequestBeanPtr& netRequestBean, bool isUseCache);
  NetRespondBeanSignal signalForNetRequestDomainBean(const NetRequestBeanPtr& netRequestBean, int priority);
  NetRespondBeanSignal signalForNetRequestDomainBean(const NetRequestBeanPtr& netRequestBean, bool isUseCache,
                                                     int priority);

  // File transfers (SimpleNetworkEngineSingletonFileTransfers.cpp). Progress is the percentage done,
  // 0 to 100; a cancelled transfer calls no block; failures go to failedBlock as ErrorBeans.
  using ProgressBlock = std::function<void(double percent)>;
  using DownloadSuccessedBlock = std::function<void(const QString& downloadFileSavePath)>;
  // The answer body as UTF-8 text (a null QString when it is not valid UTF-8).
  using UploadSuccessedBlock = std::function<void(const QString& uploadFilePath, const QString& responseText)>;

  // Downloads urlString (used as it is: no base address, no public parameters) into
  // downloadFileSavePath. With isNeedContinuingly the bytes already in the file are kept and only
  // the rest is asked for. The short form is a resumed GET of normal priority without parameters.
  NetRequestHandle requestDownloadFileWithUrl(const QString& urlString, const QString& downloadFileSavePath,
                                              const QString& httpMethod, int netRequestOperationPriority,
                                              const QVariantMap& params, bool isNeedContinuingly,
                                              ProgressBlock progressBlock, DownloadSuccessedBlock successedBlock,
                                              FailedBlock failedBlock);
  NetRequestHandle requestDownloadFileWithUrl(const QString& urlString, const QString& downloadFileSavePath,
                                              ProgressBlock progressBlock, DownloadSuccessedBlock successedBlock,
                                              FailedBlock failedBlock);

  // Uploads the file at uploadFilePath as the part uploadFileKey of a multipart form, with the
  // public parameters and params (which win over public ones of the same name). A file that cannot
  // be read fails before the call returns and nothing is sent.
  NetRequestHandle requestFileUploadWithUrl(const QString& urlString, const QVariantMap& params,
                                            const QString& uploadFileKey, const QString& uploadFilePath,
                                            ProgressBlock progressBlock, UploadSuccessedBlock successedBlock,
                                            FailedBlock failedBlock);

  // Where valid answers leave their side effects; none until start-up sets the cache manager.
  void setNetRespondBeanCache(std::shared_ptr<INetRespondBeanCache> cache) { cache_ = std::move(cache); }
  std::shared_ptr<INetRespondBeanCache> netRespondBeanCache() const { return cache_; }
  // Whether a request sent with side effects (every form but requestDomainBeanWithoutSideEffects)
  // that matches has not ended yet: neither its answer nor its failure or cancellation has been
  // handled. Its end is what INetRespondBeanCache::requestEnded hears.
  bool isAnyRequestInFlight(const std::function<bool(const NetRequestBean&)>& matches) const;

 private:
  friend class Singleton<SimpleNetworkEngineSingleton>;
  SimpleNetworkEngineSingleton() = default;

  std::shared_ptr<INetRespondBeanCache> cache_;
};
