#pragma once

#include <QDateTime>
#include <QTimeZone>

class SampleData;

// The sample data is written around one moment, settings' "now". Dating it to another moment moves
// every date it holds (posts, comments, messages, notices, topics, the itinerary, giveaways' draws,
// the ledger, nameplates) by the same whole days, so the itinerary still has entries to come and the
// news reads as recent on whatever day the server runs; every date keeps its place beside the others.
// Settings' "now" becomes the moment. The itinerary's month keys and time texts are then written in
// the machine's time zone, as the client on it reads them: each month keyed at its first instant
// there. Data without settings' "now" (a data folder of a test's own) is left as it is.
namespace SampleWorldDates {

// The time zone the sample data is written in (its times of day are Beijing's).
QTimeZone zone();

// A pinned moment (a test's clock): the data's own day becomes the moment's day, both counted in
// the zone the data is written in, so a moment on that day leaves every date as the files hold it.
void dateTo(SampleData& data, const QDateTime& now);

// The moment a server starts for real: the data moves by the whole days that bring the moment it
// was written around to the last such time of day at or before the start, whatever the machine's
// zone. So nothing written as past lies ahead of the start, nothing to come has passed, and the
// newest news is less than a day older than it was written to be.
void dateToStart(SampleData& data, const QDateTime& start);

}  // namespace SampleWorldDates
