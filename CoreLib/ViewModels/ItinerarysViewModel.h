#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/ViewModels/ItineraryMonthViewModel.h"
#include "CoreLib/ViewModels/ItineraryViewModel.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

class TravelListNetRespondBean;

// The data side of the itinerary screen: the star's whole itinerary, requested at once and shown by
// month. The request answer (the list cache keeps and sorts it under CacheTagEnumTravelList before
// it reports) becomes the month titles, the month to show first and one month model per month.
// Main thread only.
class ItinerarysViewModel : public QObject {
 public:
  using RequestCommand = Command<int, std::shared_ptr<TravelListNetRespondBean>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  // What selectedIndex holds when there is no month to select.
  static constexpr int kNoMonth = -1;

  explicit ItinerarysViewModel(QObject* parent = nullptr);

  RequestCommand& requestTravelListCommand() { return requestTravelListCommand_; }
  CancelCommand& cancelRequestTravelListCommand() { return cancelRequestTravelListCommand_; }

  // The headline's next entry: fills the header and picks the first month shown. Null until set.
  const Observable<std::shared_ptr<ItineraryViewModel>>& recentlyItinerary() const { return recentlyItinerary_; }
  void setRecentlyItinerary(std::shared_ptr<ItineraryViewModel> entry) { recentlyItinerary_.set(std::move(entry)); }
  // "yyyy年MM月" in the device's time zone, oldest first.
  QStringList months() const { return months_; }
  // Index into months of the month to show; kNoMonth when there are no months.
  const Observable<int>& selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index) { selectedIndex_.set(index); }
  QList<ItineraryMonthViewModel> itineraryMonths() const { return itineraryMonths_; }

  // Rebuilds months, selectedIndex and itineraryMonths, in that order, from an answer (or the cached one).
  void transformViewModelFromTravelListNetRespondBean(const TravelListNetRespondBean& answer);

  // The title of the month holding `time` (seconds).
  static QString monthTitle(qint64 time);

 private:
  Subject<int, NoError> cancelled_;
  RequestCommand requestTravelListCommand_;
  CancelCommand cancelRequestTravelListCommand_;
  Observable<std::shared_ptr<ItineraryViewModel>> recentlyItinerary_{nullptr};
  QStringList months_;
  Observable<int> selectedIndex_{0};
  QList<ItineraryMonthViewModel> itineraryMonths_;
};
