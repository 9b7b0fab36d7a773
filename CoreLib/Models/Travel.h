#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"

// One entry of the star's itinerary. Equal when of exactly the same class with the same travelId.
class Travel : public BaseModel {
  DECLARED_CLASS(Travel)

 public:
  Travel() = default;

  QString travelId() const { return travelId_; }
  void setTravelId(QString travelId) { travelId_ = std::move(travelId); }
  // The server's `category`.
  QString type() const { return type_; }
  void setType(QString type) { type_ = std::move(type); }
  QString event() const { return event_; }
  void setEvent(QString event) { event_ = std::move(event); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 time() const;
  void setTime(qint64 milliseconds) { time_ = milliseconds; }
  QString location() const { return location_; }
  void setLocation(QString location) { location_ = std::move(location); }
  QString eventImageUrl() const { return eventImageUrl_; }
  void setEventImageUrl(QString eventImageUrl) { eventImageUrl_ = std::move(eventImageUrl); }
  // The time as the server writes it for people.
  QString travelTime() const { return travelTime_; }
  void setTravelTime(QString travelTime) { travelTime_ = std::move(travelTime); }

  bool isEqual(const BaseModel* other) const override;
  size_t hash() const override;

 private:
  QString travelId_;
  QString type_;
  QString event_;
  qint64 time_ = 0;
  QString location_;
  QString eventImageUrl_;
  QString travelTime_;
};
