/*
 * Fetches a news body by post id and keeps the last one received. The cancel command signals
 * cancelled_, which ends the running request's signal through takeUntil.
 */
#include "CoreLib/ViewModels/NewsDetailViewModel.h"

#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/NewsHtmlContentNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"
#include "CoreLib/ViewModels/DetailViewModel.h"

NewsDetailViewModel::NewsDetailViewModel(QObject* parent)
    : QObject(parent),
      requestNewsDetailCommand_([this](const QString& postsId) {
        return OwnedNetRequest::signalFor(this, std::make_shared<NewsHtmlContentNetRequestBean>(postsId))
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestNewsDetailCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Subscribed before anybody else can: the body is in before the screen hears of the answer.
  requestNewsDetailCommand_.values().subscribe([this](const Answer& answer) {
    // A null answer leaves the earlier body in place.
    if (answer) newsHtmlString_ = answer->newsHtmlString();
  });
}
