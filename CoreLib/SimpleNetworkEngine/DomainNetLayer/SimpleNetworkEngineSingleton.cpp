/*
 * Sends a request bean and brings its answer back through the caller's blocks: begin, then
 * succeeded or failed, then end. The public overloads and the signals all lead to sendDomainBean,
 * which gathers address and parameters and hands them to the net layer or, in stub mode, to the
 * scheduler. A good answer first leaves its side effects, then the request leaves the in-flight
 * list, and only then does the caller hear of it. A request found cancelled ends without a further
 * block. Sends share a process-wide counter, the in-flight list and the engine's bean cache.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

#include <atomic>
#include <optional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanStub.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IParseNetRequestDomainBeanToDataDictionary.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleStub.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/RequestInFlight.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleErrorReport.h"
#include "Platform/Runtime/Scheduler.h"

namespace {

using NetRespondBeanPtr = SimpleNetworkEngineSingleton::NetRespondBeanPtr;

// How long a canned answer takes in stub mode.
constexpr qint64 kStubAnswerDelayMs = 2000;

// The caller's four callbacks, each of which may be empty. They are copied into the closures given
// to the transport or scheduler, so whatever they capture lives as long as those closures.
struct Blocks {
  SimpleNetworkEngineSingleton::BeginBlock begin;
  SimpleNetworkEngineSingleton::SuccessedBlock succeeded;
  SimpleNetworkEngineSingleton::FailedBlock failed;
  SimpleNetworkEngineSingleton::EndBlock end;

  // The error alone decides the branch: a null bean without an error is still a success, as for an
  // operation without a response class. End runs last in both cases.
  void deliver(const std::optional<ErrorBean>& error, const NetRespondBeanPtr& netRespondBean) const {
    if (error) {
      if (failed) failed(*error);
    } else if (succeeded) {
      succeeded(netRespondBean);
    }
    if (end) end();
  }
};

ErrorBean requestError(qint64 code, const char* text, const QString& className = QString()) {
  QString message = QString::fromUtf8(text);
  // The name goes in only where the text has a place for it; QString::arg on a text without a
  // marker logs a warning.
  if (message.contains(QLatin1String("%1"))) message = message.arg(className);
  return ErrorBean::errorBeanWithErrorCode(code, message);
}

// Failed and end at once; the request never went out.
NetRequestHandle failAtOnce(const Blocks& blocks, const ErrorBean& error) {
  // Runs before the handle is returned, so the caller's failed and end blocks cannot count on
  // having the handle yet.
  blocks.deliver(error, nullptr);
  return std::make_shared<NetRequestHandleNilObject>();
}

// Whether a valid answer leaves its side effects in the caches and the login session.
enum class SideEffects { Apply, Skip };

// What the engine knew of a request as it went out, for its answer's side effects.
struct Sending {
  QString forUserId;  // the user logged in as the request is sent, empty for nobody
  quint64 order = 0;  // its place among every request sent: a later one has a larger number
  std::shared_ptr<RequestInFlight> inFlight;  // until it ends; none when its answer has no side effects
};

// Call it only when the request is about to go out: it takes the next order number and, with
// Apply, puts the request on the in-flight list at once.
Sending sendingNow(const NetRequestBeanPtr& netRequestBean, SideEffects sideEffects) {
  // One count for the process: answers come back in any order, their requests went out in this one.
  static std::atomic<quint64> sent{0};
  const auto user = EngineHelperSingleton::sharedInstance().latestLoginUser();
  // Numbers start at 1. The user id is copied, so a login or logout while the request is pending
  // does not change it.
  return {user ? user->userId : QString(), ++sent,
          sideEffects == SideEffects::Apply ? std::make_shared<RequestInFlight>(netRequestBean) : nullptr};
}

// The request is no longer in flight, and the side effects hear so once.
void endOf(const NetRequestBeanPtr& netRequestBean, const Sending& sending) {
  // Stops here for a request sent with Skip, which has no entry, and for a second call on the same
  // request, so the cache gets requestEnded once at most.
  if (!sending.inFlight || !sending.inFlight->end()) return;
  if (auto cache = SimpleNetworkEngineSingleton::sharedInstance().netRespondBeanCache()) cache->requestEnded(netRequestBean);
}

// The helper's complement step runs in both modes and comes first, so the cache receives the bean
// after it; Skip holds back only the cache.
void runSideEffects(const IDomainBeanHelper& helper, const NetRequestBeanPtr& netRequestBean,
                    const NetRespondBeanPtr& netRespondBean, const Sending& sending, SideEffects sideEffects) {
  helper.netRespondBeanComplementWithNetRequestBean(netRequestBean, netRespondBean);
  if (sideEffects == SideEffects::Skip) return;
  if (auto cache = SimpleNetworkEngineSingleton::sharedInstance().netRespondBeanCache()) {
    // Passes the user and order from the time of sending, not of the answer: if request 5 is
    // answered after request 6, the cache still gets 5 and can see that it is the older one.
    cache->cacheNetRespondBean(netRespondBean, netRequestBean, sending.forUserId, sending.order);
  }
}

NetRequestHandle startStubAnswer(const std::shared_ptr<IDomainBeanHelper>& helper, const NetRequestBeanPtr& netRequestBean,
                                 const QString& className, const Blocks& blocks, SideEffects sideEffects) {
  auto handle = std::make_shared<NetRequestHandleStub>();
  const Sending sending = sendingNow(netRequestBean, sideEffects);
  Scheduler::current().schedule(kStubAnswerDelayMs, [handle, helper, netRequestBean, className, blocks, sending,
                                                     sideEffects] {
    // Cancelling does not take the task off the scheduler; it is noticed here, so a cancelled stub
    // request stays in flight until the 2000 ms are over.
    if (handle->isCancelled()) return endOf(netRequestBean, sending);
    handle->setBusy(false);
    const NetRespondBeanPtr netRespondBean = DomainBeanStub::netRespondBeanStubByNetRequestBean(netRequestBean);
    if (netRespondBean) runSideEffects(*helper, netRequestBean, netRespondBean, sending, sideEffects);
    // After the side effects, so the cache has the bean before it hears the end; before the
    // blocks, so a block asking isAnyRequestInFlight no longer finds this request.
    endOf(netRequestBean, sending);
    if (netRespondBean) {
      blocks.deliver(std::nullopt, netRespondBean);
    } else {
      blocks.deliver(requestError(ErrorCodeEnumNoHelper, ErrorMessages::kNoStubAnswer, className), nullptr);
    }
  });
  return handle;
}

// Checks run in order and the first failure is the one reported. The handle returned is never
// null: it is the net layer's, a stub's or, after a failure here, the nil object. Callers such as
// the signal use it without a test.
NetRequestHandle sendDomainBean(const NetRequestBeanPtr& netRequestBean, int priority, const Blocks& blocks,
                                SideEffects sideEffects) {
  // Runs before the null test, so even a null bean gives the caller begin, failed and end.
  if (blocks.begin) blocks.begin();
  if (!netRequestBean) return failAtOnce(blocks, requestError(ErrorCodeEnumBadArgument, ErrorMessages::kNoRequestBean));

  const EngineHelperSingleton& engineHelper = EngineHelperSingleton::sharedInstance();
  const QString className = netRequestBean->className();
  const std::shared_ptr<IDomainBeanHelper> helper = engineHelper.domainBeanHelperByNetRequestBeanClassName(className);
  if (!helper) return failAtOnce(blocks, requestError(ErrorCodeEnumNoHelper, ErrorMessages::kNoHelper, className));

  ErrorBean error;
  const auto publicParams = engineHelper.netRequestPublicParamsFunction()->publicParamsWithErrorOUT(&error);
  // The strategy that returned nothing has the say on code and message through error; the same
  // holds for the operation's own parameters below.
  if (!publicParams) return failAtOnce(blocks, error);
  QVariantMap params = *publicParams;
  if (const auto builder = helper->parseNetRequestDomainBeanToDataDictionaryFunction()) {
    const auto ownParams = builder->parseNetRequestDomainBeanToDataDictionary(netRequestBean.get(), &error);
    if (!ownParams) return failAtOnce(blocks, error);
    params.insert(*ownParams);  // the operation's own value wins over a public one of the same name
  }

  const QString path = helper->specialUrlPathWithNetRequestBean(*netRequestBean);
  // An operation without a path gets an empty address, which fails just below, instead of a
  // request to the bare base address.
  const QString url = path.isEmpty()
                          ? QString()
                          : engineHelper.spliceFullUrlByDomainBeanSpecialPathFunction()->fullUrlByDomainBeanSpecialPath(path);
  if (url.isEmpty()) return failAtOnce(blocks, requestError(ErrorCodeEnumBadArgument, ErrorMessages::kNoUrl, className));

  // Placed after the checks, so stub mode reports a missing helper, bad parameters or an empty
  // address just as a real request does.
  if (DomainBeanStub::isUseStub()) return startStubAnswer(helper, netRequestBean, className, blocks, sideEffects);

  const auto netLayer = engineHelper.netLayerInterfaceFunction();
  // Registered before the net layer is called, so a block that runs during that call already finds
  // the request in flight.
  const Sending sending = sendingNow(netRequestBean, sideEffects);
  NetRequestHandle handle;
  if (netLayer) {
    handle = netLayer->requestDomainBeanWithUrlString(
        url, helper->httpMethod(*netRequestBean), engineHelper.customHttpHeadersFunction()->customHttpHeaders(), params,
        engineHelper.postDataPackageFunction(), netLayerOperationPriority(priority),
        [helper, netRequestBean, className, blocks, sending, sideEffects](const NetLayerTransfer& transfer,
                                                                         const QByteArray& body) {
          // A cancelled answer is neither parsed nor cached, but the in-flight entry still has to
          // go.
          if (isTransferCancelled(transfer)) return endOf(netRequestBean, sending);
          const NetRespondBeanParser::Result outcome = NetRespondBeanParser::netRespondBeanWithAnswerBody(*helper, body);
          // The bean may be null here, for an operation without a response class, and the side
          // effects still run; in stub mode a null bean means no canned answer.
          if (!outcome.error) runSideEffects(*helper, netRequestBean, outcome.netRespondBean, sending, sideEffects);
          endOf(netRequestBean, sending);
          // The side effects may have run while the caller cancelled; then the caller hears nothing.
          if (!isTransferCancelled(transfer)) blocks.deliver(outcome.error, outcome.netRespondBean);
          // Comes after the blocks and does not depend on cancellation. The record is made for
          // whoever is logged in by then.
          if (outcome.error) {
            SimpleErrorReport::reportErrorWithRequestInterface(className, __FILE__, __LINE__,
                                                               outcome.error->errorMessage(), outcome.text);
          }
        },
        [netRequestBean, className, blocks, sending](const NetLayerTransfer& transfer, const PlatformError& platformError) {
          // Cancellation may be reported through this closure too, so the request is ended before
          // the test; the caller then hears nothing.
          endOf(netRequestBean, sending);
          if (!isTransferCancelled(transfer)) {
            blocks.deliver(ErrorBean::errorBeanWithNSError(platformError), nullptr);
          }
          SimpleErrorReport::reportErrorWithRequestInterface(className, __FILE__, __LINE__,
                                                             QStringLiteral("requestDomainBean 网络层(http)请求失败"),
                                                             platformError.localizedDescription);
        });
  }
  // Covers both a missing net layer and one that gave no handle. The request was already
  // registered, so it must be ended before the failure is told.
  if (!handle) {
    endOf(netRequestBean, sending);
    // Shares its code with a missing helper and a missing stub answer; only the message tells the
    // three apart.
    return failAtOnce(blocks, requestError(ErrorCodeEnumNoHelper, ErrorMessages::kNoNetLayerHandle, className));
  }
  return handle;
}

}  // namespace

// The other overloads of this name forward here, so each of them applies side effects.
NetRequestHandle SimpleNetworkEngineSingleton::requestDomainBeanWithRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean, int priority, BeginBlock beginBlock, SuccessedBlock successedBlock,
    FailedBlock failedBlock, EndBlock endBlock) {
  return sendDomainBean(netRequestBean, priority,
                        {std::move(beginBlock), std::move(successedBlock), std::move(failedBlock), std::move(endBlock)},
                        SideEffects::Apply);
}

// Sent with normal priority and never put on the in-flight list, so isAnyRequestInFlight does not
// see it and the cache hears neither its answer nor its end.
NetRequestHandle SimpleNetworkEngineSingleton::requestDomainBeanWithoutSideEffects(
    const NetRequestBeanPtr& netRequestBean, BeginBlock beginBlock, SuccessedBlock successedBlock,
    FailedBlock failedBlock, EndBlock endBlock) {
  return sendDomainBean(netRequestBean, NetRequestOperationPriorityNormal,
                        {std::move(beginBlock), std::move(successedBlock), std::move(failedBlock), std::move(endBlock)},
                        SideEffects::Skip);
}

bool SimpleNetworkEngineSingleton::isAnyRequestInFlight(const std::function<bool(const NetRequestBean&)>& matches) const {
  return RequestInFlight::isAny(matches);
}

// With no blocks the result shows only in the side effects: the answer still reaches the cache,
// while a failure goes unheard by the caller.
NetRequestHandle SimpleNetworkEngineSingleton::requestDomainBeanWithRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean) {
  return requestDomainBeanWithRequestDomainBean(netRequestBean, NetRequestOperationPriorityNormal, {}, {}, {}, {});
}

NetRequestHandle SimpleNetworkEngineSingleton::requestDomainBeanWithRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean, SuccessedBlock successedBlock, FailedBlock failedBlock) {
  return requestDomainBeanWithRequestDomainBean(netRequestBean, NetRequestOperationPriorityNormal, {},
                                                std::move(successedBlock), std::move(failedBlock), {});
}

NetRequestHandle SimpleNetworkEngineSingleton::requestDomainBeanWithRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean, BeginBlock beginBlock, SuccessedBlock successedBlock,
    FailedBlock failedBlock, EndBlock endBlock) {
  return requestDomainBeanWithRequestDomainBean(netRequestBean, NetRequestOperationPriorityNormal,
                                                std::move(beginBlock), std::move(successedBlock),
                                                std::move(failedBlock), std::move(endBlock));
}

NetRequestHandle SimpleNetworkEngineSingleton::requestDomainBeanWithRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean, int priority, SuccessedBlock successedBlock, FailedBlock failedBlock) {
  return requestDomainBeanWithRequestDomainBean(netRequestBean, priority, {}, std::move(successedBlock),
                                                std::move(failedBlock), {});
}

SimpleNetworkEngineSingleton::NetRespondBeanSignal SimpleNetworkEngineSingleton::signalForNetRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean, bool /*isUseCache*/, int priority) {
  // The request goes out when this closure runs for a subscriber, not when the signal is made. It
  // holds the bean but only a plain pointer to the engine, which must outlive the signal.
  return NetRespondBeanSignal::create([this, netRequestBean, priority](NetRespondBeanSignal::SubscriberPtr subscriber) {
    // A request that fails at once sends its error to the subscriber before this call returns.
    const NetRequestHandle handle = requestDomainBeanWithRequestDomainBean(
        netRequestBean, priority,
        [subscriber](const NetRespondBeanPtr& netRespondBean) {
          // A null bean is passed on as a value as well, so an operation without a response class
          // still gives one value before completion.
          subscriber->sendNext(netRespondBean);
          subscriber->sendCompleted();
        },
        [subscriber](const ErrorBean& error) { subscriber->sendError(error); });
    // Disposing cancels the request.
    return Disposable([handle] { handle->cancel(); });
  });
}

SimpleNetworkEngineSingleton::NetRespondBeanSignal SimpleNetworkEngineSingleton::signalForNetRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean) {
  return signalForNetRequestDomainBean(netRequestBean, false, NetRequestOperationPriorityNormal);
}

SimpleNetworkEngineSingleton::NetRespondBeanSignal SimpleNetworkEngineSingleton::signalForNetRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean, bool isUseCache) {
  return signalForNetRequestDomainBean(netRequestBean, isUseCache, NetRequestOperationPriorityNormal);
}

// A second argument of type int is the priority; a bool picks the overload above.
SimpleNetworkEngineSingleton::NetRespondBeanSignal SimpleNetworkEngineSingleton::signalForNetRequestDomainBean(
    const NetRequestBeanPtr& netRequestBean, int priority) {
  return signalForNetRequestDomainBean(netRequestBean, false, priority);
}
