#include "CoreLib/ViewModels/ExchangeViewModel.h"

#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

ExchangeViewModel::ExchangeViewModel(QObject* parent)
    : QObject(parent),
      requestExchangeCommand_([this](const std::shared_ptr<ExchangeViewModel>& input) {
        // The bean holds the very activity the list shows, so the answer's remaining count reaches it.
        auto bean = std::make_shared<WelfarePropExchangeNetRequestBean>(input ? input->welfareActivity() : nullptr,
                                                                        input ? input->propNumber() : 0);
        return OwnedNetRequest::signalFor(this, bean).takeUntil(cancelled_.asSignal());
      }),
      cancelRequestExchangeCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // The coins may have gone: the user's record is read again, so the coins shown are the server's.
  requestExchangeCommand_.errors().subscribe([](const ErrorBean& error) {
    if (error.isUnknownOutcome()) LoginManager::sharedInstance().refreshLatestUserInfo();
  });
}
