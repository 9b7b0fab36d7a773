#include "CoreLib/ViewModels/FlowersListViewModel.h"

#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRequestBean.h"
#include "CoreLib/DomainBeans/Welfare/GiveFlowerListNetRespondBean.h"
#include "CoreLib/Models/GiveFlower.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

FlowersListViewModel::FlowersListViewModel(QString starId, QObject* parent)
    : PagedListViewModel(parent),
      starId_(std::move(starId)),
      requestFlowersListCommand_([this](const ListRequestDirectionEnum& direction) {
        // Starting over empties the list at once, so a retry never shows the old givers again.
        if (direction == ListRequestDirectionEnumRefresh) {
          offset_ = 0;
          flowersList_ = {};
        }
        return OwnedNetRequest::signalFor(this, std::make_shared<GiveFlowerListNetRequestBean>(starId_, offset_))
            .map([](const auto& page) { return Page(page); })
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestFlowersListCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed before anybody else can: the givers are in before the screen hears of the page.
  requestFlowersListCommand_.values().subscribe([this](const Page& page) { takePage(page); });
}

void FlowersListViewModel::takePage(const Page& page) {
  if (!page) return;
  offset_ += page->list().size();
  QList<std::shared_ptr<GiveFlower>> list = flowersList_;
  for (const auto& item : page->list())
    if (auto giver = std::dynamic_pointer_cast<GiveFlower>(item)) list.append(std::move(giver));
  flowersList_ = std::move(list);
  isLastPage_ = page->isLastPage();
}
