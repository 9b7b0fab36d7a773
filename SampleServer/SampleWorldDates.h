#pragma once

#include <QDateTime>
#include <QTimeZone>

class SampleData;

// The sample data is written around one moment, settings' "now". Dating it to another moment moves
// every date it holds (posts, comments, messages, notices, topics, the itinerary, giveaways' draws,
// the ledger, nameplates) by the whole days between the two, so the itinerary still has entries to
// come and the news reads as recent on whatever day the server runs. Whole days keep each time of
// day, so an evening show stays an evening show; the itinerary's month starts and time texts are
// written anew for the moved times. Settings' "now" becomes `now`. Data without settings' "now"
// (a data folder of a test's own) is left as it is.
namespace SampleWorldDates {

// The time zone the sample data is written in: its month starts and time texts are Beijing time.
QTimeZone zone();

void dateTo(SampleData& data, const QDateTime& now);

}  // namespace SampleWorldDates
