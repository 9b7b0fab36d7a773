#pragma once

#include <QList>
#include <QMap>
#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class Travel;

// The star's itinerary by month. The server keys each month by its start in milliseconds; the list
// keeps it in seconds. sortTravel (run when the list cache stores the answer) orders the months and
// each month's entries.
class TravelListNetRespondBean : public BaseModel {
  DECLARED_CLASS(TravelListNetRespondBean)

 public:
  using Month = QList<std::shared_ptr<Travel>>;

  TravelListNetRespondBean() = default;

  // Month key (seconds) -> that month's entries.
  const QMap<qint64, Month>& list() const { return list_; }
  // The month keys in ascending order; empty until sortTravel.
  QList<qint64> monthList() const { return monthList_; }

  // Orders monthList ascending and each month's entries by their time (stable for equal times).
  void sortTravel();
  QList<qint64> travelMonthList() const { return monthList_; }
  // The entries of one month; empty when the month is absent.
  Month travelListByMonth(qint64 month) const { return list_.value(month); }

 private:
  void appendMonthsFromJson(const QJsonValue& value);

  QMap<qint64, Month> list_;
  QList<qint64> monthList_;
};
