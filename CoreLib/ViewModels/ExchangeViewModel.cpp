/*
 * Turns the activity and number carried by the command's input into an exchange request, and lets
 * a second command cut off its answer through a shared subject.
 */
#include "CoreLib/ViewModels/ExchangeViewModel.h"

#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Services/Session/SpendingRequest.h"

ExchangeViewModel::ExchangeViewModel(QObject* parent)
    : QObject(parent),
      requestExchangeCommand_([this](const std::shared_ptr<ExchangeViewModel>& input) {
        // The bean holds the very activity the list shows, so the answer's remaining count reaches it.
        auto bean = std::make_shared<WelfarePropExchangeNetRequestBean>(input ? input->welfareActivity() : nullptr,
                                                                        input ? input->propNumber() : 0);
        // A value on cancelled_ ends this signal only. A null input still goes out, as a request
        // with no activity and number 0.
        return SpendingRequest::signalFor(bean).takeUntil(cancelled_.asSignal());
      }),
      cancelRequestExchangeCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {}
