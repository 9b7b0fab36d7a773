#pragma once

#include <QString>

#include <memory>

class Travel;

// One itinerary entry as the headline's next-entry row, the itinerary header and the month tables
// show it. comparisonResult always follows time: setting the time places the entry against today.
class ItineraryViewModel {
 public:
  ItineraryViewModel() = default;

  // The home page's next entry: distance texts, no weekday. A missing entry gives one built from
  // nothing (time 0) with the "暂无" fallbacks.
  static std::shared_ptr<ItineraryViewModel> nextItineraryFromTravel(const Travel* travel);
  // An entry of the itinerary list: a weekday, no distance texts.
  static std::shared_ptr<ItineraryViewModel> itineraryFromTravel(const Travel& travel);
  // What stands in for a missing time text, location or type.
  static QString placeholderText();

  // Seconds since 1970.
  qint64 time() const { return time_; }
  void setTime(qint64 time);
  QString travelEvent() const { return travelEvent_; }
  void setTravelEvent(QString text) { travelEvent_ = std::move(text); }
  QString travelNextTime() const { return travelNextTime_; }
  void setTravelNextTime(QString text) { travelNextTime_ = std::move(text); }
  QString travelTimeFromToday() const { return travelTimeFromToday_; }
  void setTravelTimeFromToday(QString text) { travelTimeFromToday_ = std::move(text); }
  // "周日" to "周六" for list entries; null for the home page's entry.
  QString travelWeek() const { return travelWeek_; }
  void setTravelWeek(QString text) { travelWeek_ = std::move(text); }
  QString travelDay() const { return travelDay_; }
  void setTravelDay(QString text) { travelDay_ = std::move(text); }
  QString travelMonth() const { return travelMonth_; }
  void setTravelMonth(QString text) { travelMonth_ = std::move(text); }
  QString travelYear() const { return travelYear_; }
  void setTravelYear(QString text) { travelYear_ = std::move(text); }
  QString travelTime() const { return travelTime_; }
  void setTravelTime(QString text) { travelTime_ = std::move(text); }
  QString travelLocation() const { return travelLocation_; }
  void setTravelLocation(QString text) { travelLocation_ = std::move(text); }
  QString travelType() const { return travelType_; }
  void setTravelType(QString text) { travelType_ = std::move(text); }
  QString travelId() const { return travelId_; }
  void setTravelId(QString text) { travelId_ = std::move(text); }
  QString eventImageUrl() const { return eventImageUrl_; }
  void setEventImageUrl(QString text) { eventImageUrl_ = std::move(text); }
  // -1 an earlier day, 0 today, 1 a later day (ProjectHelper::targetDateState of time).
  int comparisonResult() const { return comparisonResult_; }

 private:
  // The fields both kinds of entry take alike from a travel.
  void fillFromTravel(const Travel* travel);

  qint64 time_ = 0;
  QString travelEvent_;
  QString travelNextTime_;
  QString travelTimeFromToday_;
  QString travelWeek_;
  QString travelDay_;
  QString travelMonth_;
  QString travelYear_;
  QString travelTime_;
  QString travelLocation_;
  QString travelType_;
  QString travelId_;
  QString eventImageUrl_;
  int comparisonResult_ = -1;
};
