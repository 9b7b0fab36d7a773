/*
 * Sends a chosen number of flowers to one receiver, with a subject shared by the two commands so
 * that one can cut off the other.
 */
#include "CoreLib/ViewModels/PresentViewModel.h"

#include "CoreLib/DomainBeans/Welfare/GivePropNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"
#include "CoreLib/Models/PropCodeEnum.h"
#include "CoreLib/Services/Session/SpendingRequest.h"

PresentViewModel::PresentViewModel(QString receiverId, QObject* parent)
    : QObject(parent),
      receiverId_(std::move(receiverId)),
      requestPrsentCommand_([this](const double& number) {
        // The cast drops the fraction, it does not round: 3.9 sends 3. The receiver is read when
        // the command runs.
        return SpendingRequest::signalFor(
                   std::make_shared<GivePropNetRequestBean>(PropCodeEnumFlower, qint64(number), receiverId_))
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestPrsentCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {}
