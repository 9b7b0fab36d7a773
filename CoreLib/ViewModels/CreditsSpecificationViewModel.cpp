/*
 * Loads coin entries page by page and publishes them as rows. Executing the request command calls
 * the page request with the current offset; the answer passes through takePage(), which advances
 * the offset, collects the entries and republishes the list. The page request is a constructor
 * argument, and the default one goes through the network engine.
 */
#include "CoreLib/ViewModels/CreditsSpecificationViewModel.h"

#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/IntegralDetailListNetRespondBean.h"
#include "CoreLib/Models/IntegralDetail.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

namespace {
CreditsSpecificationViewModel::PageRequest enginePageRequest() {
  return [](QObject* owner, qint64 offset) {
    return OwnedNetRequest::signalFor(owner, std::make_shared<IntegralDetailListNetRequestBean>(offset))
        .map([](const auto& page) { return PagedListViewModel::Page(page); });
  };
}
}  // namespace

CreditsSpecificationViewModel::CreditsSpecificationViewModel(QObject* parent)
    : CreditsSpecificationViewModel(enginePageRequest(), parent) {}

CreditsSpecificationViewModel::CreditsSpecificationViewModel(PageRequest pageRequest, QObject* parent)
    : PagedListViewModel(parent),
      requestCreditsSpecificationCommand_(
          [this, pageRequest = std::move(pageRequest)](const ListRequestDirectionEnum&) {
            // Without a page request the execution completes with no page, so offset and rows stay
            // as they are.
            if (!pageRequest) return Signal<Page, ErrorBean>::empty();
            // offset_ is read at each execution, not at construction: after a first page of 20
            // entries the next request starts at 20, and after a failure the same offset is asked
            // for again.
            return pageRequest(this, offset_).takeUntil(cancelled_.asSignal());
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
  // Counts every received item, even one the cast below drops: 20 items with one of another type
  // move the offset by 20 but add 19 rows. Counting rows instead would request an entry again.
  offset_ += page->list().size();
  for (const auto& item : page->list())
    if (auto detail = std::dynamic_pointer_cast<IntegralDetail>(item)) mutableIntegralDetails_.append(std::move(detail));
  isLastPage_ = page->isLastPage();
  transformViewModel();
}

void CreditsSpecificationViewModel::transformViewModel() { integralDetails_ = mutableIntegralDetails_; }
