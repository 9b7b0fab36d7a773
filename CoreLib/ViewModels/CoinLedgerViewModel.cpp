#include "CoreLib/ViewModels/CoinLedgerViewModel.h"

#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRespondBean.h"
#include "CoreLib/Models/IntegralDetail.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

CreditsSpecificationViewModel::CreditsSpecificationViewModel(QObject* parent)
    : PagedListViewModel(parent),
      // The direction does not change the request: every page starts at the entries received so far.
      requestCreditsSpecificationCommand_([this](const ListRequestDirectionEnum&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<IntegralDetailListNetRequestBean>(offset_))
            .map([](const auto& page) { return Page(page); })
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestCreditsSpecificationCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed before anybody else can: the rows are in before the screen hears of the page.
  requestCreditsSpecificationCommand_.values().subscribe([this](const Page& page) { takePage(page); });
}

void CreditsSpecificationViewModel::takePage(const Page& page) {
  if (!page) return;
  offset_ += page->list().size();
  for (const auto& item : page->list())
    if (auto detail = std::dynamic_pointer_cast<IntegralDetail>(item)) mutableIntegralDetails_.append(std::move(detail));
  isLastPage_ = page->isLastPage();
  transformViewModel();
}

void CreditsSpecificationViewModel::transformViewModel() { integralDetails_ = mutableIntegralDetails_; }
