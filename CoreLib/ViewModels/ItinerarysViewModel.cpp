/*
 * Requests the whole itinerary and turns the answer into parallel lists: a title and a month model
 * for each month key, plus the index of the month to show. The answer is handled inside the
 * constructor's own subscription, and cancelling works through a subject that ends the running
 * request's signal.
 */
#include "CoreLib/ViewModels/ItinerarysViewModel.h"

#include "CoreLib/DomainBeans/Content/TravelListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/Models/Travel.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

#include <QDateTime>

ItinerarysViewModel::ItinerarysViewModel(QObject* parent)
    : QObject(parent),
      requestTravelListCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<TravelListNetRequestBean>())
            .takeUntil(cancelled_.asSignal());
      }),
      cancelRequestTravelListCommand_([this](const int&) {
        cancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before the screen subscribes: it always finds the months rebuilt.
  requestTravelListCommand_.values().subscribe([this](const std::shared_ptr<TravelListNetRespondBean>& answer) {
    // A null answer is skipped, so the months of the previous one stay.
    if (answer) transformViewModelFromTravelListNetRespondBean(*answer);
  });
}

QString ItinerarysViewModel::monthTitle(qint64 time) {
  return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy年MM月"));
}

void ItinerarysViewModel::transformViewModelFromTravelListNetRespondBean(const TravelListNetRespondBean& answer) {
  const QList<qint64> keys = answer.travelMonthList();
  QStringList months;
  for (qint64 key : keys) months.append(monthTitle(key));
  months_ = months;

  // The next entry's month, else the latest; with no months nothing is selected.
  const auto recently = recentlyItinerary_.get();
  // Matched by title, not by key, so any time within the month fits. With months March and May
  // 2017 and a next entry in April, indexOf gives -1 and index 1, May, is selected.
  const int recentIndex = int(months.indexOf(monthTitle(recently ? recently->time() : 0)));
  selectedIndex_.set(recentIndex >= 0 ? recentIndex : (months.isEmpty() ? kNoMonth : int(months.size()) - 1));

  QList<ItineraryMonthViewModel> itineraryMonths;
  for (int i = 0; i < keys.size(); ++i) {
    // Titles were made one per key in key order, so i fits both lists. A month without usable
    // travels still gets its model, which keeps selectedIndex valid for both.
    ItineraryMonthViewModel month{months.at(i), {}};
    for (const auto& travel : answer.travelListByMonth(keys.at(i)))
      if (travel) month.itinerarys.append(ItineraryViewModel::itineraryFromTravel(*travel));
    itineraryMonths.append(std::move(month));
  }
  itineraryMonths_ = itineraryMonths;
}
