/*
 * Turns a travel record into the texts an itinerary row shows. Both factories fill the common
 * fields through one helper and then add their own: distance texts for the next entry, a weekday
 * for a list entry. The time is set first, because the comparison with today and the date parts
 * derive from it.
 */
#include "CoreLib/ViewModels/ItineraryViewModel.h"

#include "CoreLib/Models/Travel.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "CoreLib/Utils/isEmpty.h"

#include <QDateTime>

namespace {

QString textOrPlaceholder(const QString& text) {
  return isEmpty::isEmpty(text) ? ItineraryViewModel::placeholderText() : text;
}

}  // namespace

QString ItineraryViewModel::placeholderText() { return QStringLiteral("暂无"); }

void ItineraryViewModel::setTime(qint64 time) {
  time_ = time;
  comparisonResult_ = ProjectHelper::targetDateState(time);
}

void ItineraryViewModel::fillFromTravel(const Travel* travel) {
  // Goes through setTime so that comparisonResult_ is worked out too. A null travel gives time 0,
  // so the date parts below come from the epoch, for example "1970" in UTC.
  setTime(travel ? travel->time() : 0);
  travelEvent_ = travel ? travel->event() : QString();
  travelId_ = travel ? travel->travelId() : QString();
  eventImageUrl_ = travel ? travel->eventImageUrl() : QString();
  // Only these three texts get the placeholder; event, id and image URL stay null without a
  // travel.
  travelTime_ = textOrPlaceholder(travel ? travel->travelTime() : QString());
  travelLocation_ = textOrPlaceholder(travel ? travel->location() : QString());
  travelType_ = textOrPlaceholder(travel ? travel->type() : QString());
  // Local time, so the day shown is the device's day.
  const QDateTime date = QDateTime::fromSecsSinceEpoch(time_);
  travelDay_ = date.toString(QStringLiteral("dd"));
  travelMonth_ = date.toString(QStringLiteral("MM"));
  travelYear_ = date.toString(QStringLiteral("yyyy"));
}

std::shared_ptr<ItineraryViewModel> ItineraryViewModel::nextItineraryFromTravel(const Travel* travel) {
  auto entry = std::make_shared<ItineraryViewModel>();
  entry->fillFromTravel(travel);
  entry->travelNextTime_ = ProjectHelper::formatTimeFromTodayInterval(entry->time_);
  entry->travelTimeFromToday_ = entry->travelNextTime_;
  return entry;
}

std::shared_ptr<ItineraryViewModel> ItineraryViewModel::itineraryFromTravel(const Travel& travel) {
  auto entry = std::make_shared<ItineraryViewModel>();
  entry->fillFromTravel(&travel);
  entry->travelNextTime_ = QString();
  entry->travelTimeFromToday_ = QString();
  entry->travelWeek_ = ProjectHelper::formatWeek(entry->time_);
  return entry;
}
