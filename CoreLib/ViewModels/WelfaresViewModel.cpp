/*
 * Fetches the welfare list page by page and keeps its rows. The request command asks for the page
 * at the current offset, takePage turns the answer into rows, and the grown list is published in
 * one step. Single rows can also be replaced in place.
 */
#include "CoreLib/ViewModels/WelfaresViewModel.h"

#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityListNetRespondBean.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

WelfaresViewModel::WelfaresViewModel(QObject* parent)
    : PagedListViewModel(parent),
      // Runs only when the command takes the execute, so a refused refresh empties nothing.
      requestWelfareListCommand_([this](const ListRequestDirectionEnum& direction) {
        if (direction == ListRequestDirectionEnumRefresh) {
          offset_ = 0;
          welfareList_.set({});
        }
        return OwnedNetRequest::signalFor(this, std::make_shared<WelfareActivityListNetRequestBean>(offset_))
            .map([](const auto& page) { return Page(page); })
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestWelfareListCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed before anybody else can: the rows are in before the screen hears of the page.
  requestWelfareListCommand_.values().subscribe([this](const Page& page) { takePage(page); });
}

void WelfaresViewModel::takePage(const Page& page) {
  if (!page) return;
  // Counts the items received, not the rows made: if 19 of 20 items become rows, the offset still
  // grows by 20, so the next page starts after the last item.
  offset_ += page->list().size();
  isLastPage_ = page->isLastPage();
  Rows rows = welfareList();
  for (const auto& item : page->list())
    if (auto row = WelfareViewModel::fromWelfareActivity(std::dynamic_pointer_cast<WelfareActivity>(item)))
      rows.append(std::move(row));
  welfareList_.set(std::move(rows));
}

bool WelfaresViewModel::replaceWelfareViewModelAtIndex(int index, std::shared_ptr<WelfareViewModel> row) {
  if (!row || index < 0 || index >= welfareList().size()) return false;
  Rows rows = welfareList();
  // Changes a copy, so observers get the new row only through the set below.
  rows[index] = std::move(row);
  welfareList_.set(std::move(rows));
  return true;
}
