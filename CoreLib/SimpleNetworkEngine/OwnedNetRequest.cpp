#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"
#include "Platform/Runtime/OwnerBinding.h"

#include <QPointer>

SimpleNetworkEngineSingleton::NetRespondBeanSignal OwnedNetRequest::boundSignalFor(QObject* owner,
                                                                                  NetRequestBeanPtr netRequestBean) {
  return OwnerBinding::bind(owner, SimpleNetworkEngineSingleton::sharedInstance().signalForNetRequestDomainBean(
                                       std::move(netRequestBean)));
}

NetRequestHandle OwnedNetRequest::boundRequest(QObject* owner, NetRequestBeanPtr netRequestBean,
                                               SimpleNetworkEngineSingleton::SuccessedBlock succeeded,
                                               FailedBlock failed) {
  const QPointer<QObject> guard(owner);
  // Nobody is left to hear the answer: nothing is sent.
  if (!guard) return std::make_shared<NetRequestHandleNilObject>();
  // Set once the engine answered the handle; an immediate failure ends before that.
  auto binding = std::make_shared<Disposable>();
  auto ended = std::make_shared<bool>(false);
  // A transfer that finished just before the owner went away can no longer be cancelled and still
  // delivers its answer, so every block asks for the owner first.
  NetRequestHandle handle = SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
      std::move(netRequestBean), nullptr,
      [guard, succeeded](const std::shared_ptr<BaseModel>& answer) {
        if (guard && succeeded) succeeded(answer);
      },
      [guard, failed](const ErrorBean& error) {
        if (guard && failed) failed(error);
      },
      [binding, ended] {
        *ended = true;
        binding->dispose();
      });
  if (!*ended && handle) {
    // Holds the handle until the request ends: the caller may drop its copy.
    *binding = OwnerBinding::disposeWithOwner(guard.data(), Disposable([handle] { handle->cancel(); }));
  }
  return handle;
}

ErrorBean OwnedNetRequest::wrongResponseClass(const std::shared_ptr<BaseModel>& answer,
                                              const QString& expectedClassName) {
  const QString answered = answer ? answer->className() : QStringLiteral("nil");
  return ErrorBean::errorBeanWithErrorCode(
      ErrorCodeEnumNoHelper,
      QStringLiteral("接口回应的类型 [%1] 不是 [%2], 客户端编程错误.").arg(answered, expectedClassName));
}
