/*
 * Reads the itinerary from an object of month keys and entry arrays, then orders it on demand.
 * Parsing fills the map only; sortTravel must run afterwards to fill the month list.
 */
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"

#include <algorithm>

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Travel.h"

// monthList is derived from the map's keys, so it is kept out of the JSON reading.
DEFINE_DECLARED_CLASS(TravelListNetRespondBean, BaseModel,
    field("list", &TravelListNetRespondBean::list_)
        .fromJson([](TravelListNetRespondBean& self, const QJsonValue& value) { self.appendMonthsFromJson(value); }),
    field("monthList", &TravelListNetRespondBean::monthList_).notFromJson())

void TravelListNetRespondBean::appendMonthsFromJson(const QJsonValue& value) {
  const QJsonObject months = value.toObject();
  for (auto it = months.begin(); it != months.end(); ++it) {
    bool isNumber = false;
    const qint64 milliseconds = it.key().toLongLong(&isNumber);
    // A member that is not a month's time or holds no list is no month.
    if (!isNumber || !it.value().isArray()) continue;
    // Key "1500000000000" becomes 1500000000. The lookup creates the month if absent, so an empty
    // array still yields a month, and keys within the same second share one.
    Month& month = list_[milliseconds / 1000];
    for (const QJsonValue& entry : it.value().toArray()) {
      if (entry.isObject()) month.append(makeModel<Travel>(entry.toObject()));
    }
  }
}

void TravelListNetRespondBean::sortTravel() {
  monthList_ = list_.keys();  // QMap keeps its keys ascending
  for (Month& month : list_) {
    std::stable_sort(month.begin(), month.end(),
                     [](const std::shared_ptr<Travel>& a,
                        const std::shared_ptr<Travel>& b) { return a->time() < b->time(); });
  }
}
