// The server's answers that carry the star's itinerary: the itinerary by month and the headline's
// next date (the first byte picks which), through the engine's whole answer path. The itinerary is
// also sorted as the list cache sorts it when it stores the answer: its months ascending, each
// month's entries by their time.

#include "FuzzSupport.h"

#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/Models/Travel.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QStringList& operations = FuzzSupport::answerOperations(QStringLiteral("ItineraryAnswer"));
  const auto itinerary = std::dynamic_pointer_cast<TravelListNetRespondBean>(FuzzSupport::checkAnswer(operations, data, size));
  if (!itinerary) return 0;
  itinerary->sortTravel();
  const QList<qint64> months = itinerary->travelMonthList();
  FUZZ_CHECK(months == itinerary->list().keys());
  for (const qint64 month : months) {
    const TravelListNetRespondBean::Month entries = itinerary->travelListByMonth(month);
    FUZZ_CHECK(std::is_sorted(entries.begin(), entries.end(),
                              [](const auto& a, const auto& b) { return a->time() < b->time(); }));
  }
  return 0;
}
