#include "CoreLib/ViewModels/PresentViewModel.h"

#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"
#include "CoreLib/Models/PropCodeEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

PresentViewModel::PresentViewModel(QString receiverId, QObject* parent)
    : QObject(parent),
      receiverId_(std::move(receiverId)),
      requestPrsentCommand_([this](const double& number) {
        return OwnedNetRequest::signalFor(
                   this, std::make_shared<GivePropNetRequestBean>(PropCodeEnumFlower, qint64(number), receiverId_))
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestPrsentCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  requestPrsentCommand_.errors().subscribe([](const ErrorBean& error) {
    if (isUnknownOutcome(error)) LoginManager::sharedInstance().refreshLatestUserInfo();
  });
}

bool PresentViewModel::isUnknownOutcome(const ErrorBean& error) {
  if (error.isServerRefusal()) return false;
  switch (error.errorCode()) {
    // Refused before anything was sent.
    case ErrorCodeEnumNoHelper:
    case ErrorCodeEnumBadArgument:
    case ErrorCodeEnumBadRequestBean:
      return false;
    default:
      return true;
  }
}
