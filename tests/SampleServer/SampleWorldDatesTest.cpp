// The sample world is dated to the day the server runs: the home page's next itinerary entry is
// still to come and the news is recent on any day, every date moves by the same whole days, none of
// the data's past lies ahead of the moment a server starts, and the itinerary's months are those the
// client on the same machine reads.
#include "AnswerJson.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/ViewModels/ItinerarysViewModel.h"
#include "SampleServer/SampleData.h"
#include "SampleServer/SampleServer.h"
#include "SampleServer/SampleWorldDates.h"
#include "support/ScopedLocalTimeZone/ScopedLocalTimeZone.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <httplib.h>

#include <vector>

namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

QJsonObject answerData(const SampleServer& server, const char* path) {
  httplib::Client client("127.0.0.1", server.port());
  const auto answer = client.Put(path, httplib::Params{});
  if (!answer || answer->status != 200) return {};
  return json(answer->body).value("data").toObject();
}

QJsonObject homepage(const SampleServer& server) { return answerData(server, "/homepage"); }

QJsonObject firstWithId(const QJsonValue& records, const QString& id) {
  for (const QJsonValue& v : records.toArray())
    if (v.toObject().value("id").toString() == id) return v.toObject();
  return {};
}

qint64 newestNewsTime(const QJsonValue& posts) {
  qint64 newest = 0;
  for (const QJsonValue& v : posts.toArray())
    if (v.toObject().value("postsType").toInt() == 0) newest = std::max(newest, v.toObject().value("time").toInteger());
  return newest;
}

SampleData bundledData() {
  SampleData data;
  EXPECT_TRUE(data.loadFolder(SampleData::defaultFolder()));
  return data;
}

qint64 writtenNow(const SampleData& data) { return data.value("settings").toObject().value("now").toInteger(); }

// Every moment the data holds, in the order met: the fields that hold one in milliseconds.
void collectDates(const QJsonValue& value, std::vector<qint64>& dates) {
  static const QStringList kDateFields{"time", "createTime", "creationDate", "commentPublishTime", "lotteryTime", "codeNumberIssueDate"};
  if (value.isArray()) {
    for (const QJsonValue& v : value.toArray()) collectDates(v, dates);
  } else if (value.isObject()) {
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (kDateFields.contains(it.key()) && it.value().isDouble() && it.value().toInteger() > 0)
        dates.push_back(it.value().toInteger());
      else
        collectDates(it.value(), dates);
    }
  }
}

std::vector<qint64> datesOf(const SampleData& data) {
  std::vector<qint64> dates;
  for (const QString& name : data.names())
    if (name != QLatin1String("settings")) collectDates(data.value(name), dates);
  return dates;
}

// The same of a running server's data, file by file in the order of names.
std::vector<qint64> datesOf(const SampleServer& server, const QStringList& names) {
  std::vector<qint64> dates;
  for (const QString& name : names)
    if (name != QLatin1String("settings")) collectDates(server.dataValue(name), dates);
  return dates;
}

// Started without a moment, the server dates its world to the moment it starts: the next itinerary
// entry lies ahead within the itinerary's span, and the newest news lies behind that moment, less than
// a day older than the data has it before its own moment.
TEST(SampleWorldDates, AServerStartedTodayHasAnItineraryEntryToComeAndRecentNews) {
  const SampleData asWritten = bundledData();
  const qint64 writtenNewsAge = writtenNow(asWritten) - newestNewsTime(asWritten.value("posts"));
  ASSERT_GT(writtenNewsAge, 0);
  SampleServer server;
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  ASSERT_TRUE(server.start(0)) << server.lastError().toStdString();
  const qint64 after = QDateTime::currentMSecsSinceEpoch();
  const QJsonObject home = homepage(server);
  ASSERT_TRUE(home.value("isHasNextTravel").toBool());
  const qint64 next = home.value("travel").toObject().value("time").toInteger();
  EXPECT_GT(next, before) << "the next entry is still to come";
  EXPECT_LT(next, before + 31 * kDayMs);
  const qint64 newest = newestNewsTime(server.dataValue("posts"));
  EXPECT_LE(newest, after - writtenNewsAge) << "no news from the future";
  EXPECT_GT(newest, before - kDayMs - writtenNewsAge) << "the news reads as recent";
}

// Started for real, the data moves by whole days to the moment of the start, whatever the machine's
// zone and the time of day: everything written before the data's own moment lies at or before the
// start (no comment from later today, no news "刚刚" hours early), everything written after it
// (the itinerary to come, the giveaways' draws) still lies ahead, and the moved moment is less than a
// day before the start.
TEST(SampleWorldDates, AStartForRealKeepsThePastBehindAndWhatIsToComeAheadInEveryZone) {
  const SampleData asWritten = bundledData();
  const qint64 written = writtenNow(asWritten);
  const std::vector<qint64> writtenDates = datesOf(asWritten);
  const struct {
    const char* zone;
    QDate day;
    QTime time;
    const char* why;
  } cases[] = {
      {"Asia/Shanghai", QDate(2026, 12, 15), QTime(9, 0), "in the morning, before the time of day the data is written at"},
      {"Asia/Shanghai", QDate(2026, 12, 15), QTime(23, 0), "late in the evening"},
      {"UTC", QDate(2026, 12, 15), QTime(17, 0), "the afternoon of the 15th, already the 16th in Beijing"},
      {"UTC", QDate(2026, 12, 15), QTime(3, 0), "early on the 15th"},
      {"America/New_York", QDate(2026, 3, 8), QTime(12, 0), "the day the clocks go forward"},
      {"America/New_York", QDate(2026, 12, 15), QTime(20, 0), "the evening, the next morning in Beijing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + ", " + c.why);
    ScopedLocalTimeZone zone(c.zone);
    const QDateTime start(c.day, c.time, Qt::LocalTime);
    SampleData dated = bundledData();
    SampleWorldDates::dateToStart(dated, start);

    EXPECT_EQ(writtenNow(dated), start.toMSecsSinceEpoch());
    const std::vector<qint64> dates = datesOf(dated);
    ASSERT_EQ(dates.size(), writtenDates.size());
    const qint64 by = dates.front() - writtenDates.front();
    EXPECT_EQ(by % kDayMs, 0) << "moved by whole days";
    EXPECT_LE(written + by, start.toMSecsSinceEpoch());
    EXPECT_GT(written + by, start.toMSecsSinceEpoch() - kDayMs);
    for (size_t i = 0; i < dates.size(); ++i) {
      ASSERT_EQ(dates[i], writtenDates[i] + by) << "every date moves alike";
      if (writtenDates[i] <= written)
        EXPECT_LE(dates[i], start.toMSecsSinceEpoch()) << "written as past: " << writtenDates[i];
      else
        EXPECT_GT(dates[i], start.toMSecsSinceEpoch()) << "written as to come: " << writtenDates[i];
    }
  }
}

// The itinerary's months as the client on the machine reads them: it titles each month key with the
// month the key falls in there and keeps the server's grouping, so every entry sits under its own
// month, and its time text is the one of its time there. The tests' pinned moment still gives the
// dates as the files hold them, and in the zone the files are written in, the itinerary as well.
TEST(SampleWorldDates, TheItinerarysMonthsAreThoseOfTheMachinesZone) {
  const SampleData asWritten = bundledData();
  for (const char* zoneName : {"Asia/Shanghai", "UTC", "America/New_York"}) {
    SCOPED_TRACE(zoneName);
    ScopedLocalTimeZone zone(zoneName);
    SampleServer server;
    server.setSampleWorldNow(TestEnvironment::pinnedNow());
    ASSERT_TRUE(server.start(0)) << server.lastError().toStdString();
    EXPECT_EQ(datesOf(server, asWritten.names()), datesOf(asWritten)) << "the pinned moment leaves every date as written";
    if (QByteArray(zoneName) == "Asia/Shanghai") {
      EXPECT_EQ(server.dataValue("travel"), asWritten.value("travel")) << "the files' own zone: the itinerary as written";
    }

    const QJsonObject answer = answerData(server, "/travellist");
    const QJsonObject keys = answer.value("list").toObject();
    ASSERT_FALSE(keys.isEmpty());
    for (auto it = keys.begin(); it != keys.end(); ++it) {
      for (const QJsonValue& v : it.value().toArray()) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(v.toObject().value("time").toInteger(), Qt::LocalTime);
        EXPECT_EQ(it.key().toLongLong(), QDate(time.date().year(), time.date().month(), 1).startOfDay(Qt::LocalTime).toMSecsSinceEpoch())
            << "keyed at the first instant of its month";
        EXPECT_EQ(v.toObject().value("travelTime").toString(),
                  QStringLiteral("%1月%2日 %3").arg(time.date().month()).arg(time.date().day()).arg(time.toString("HH:mm")));
      }
    }

    auto itinerary = makeModel<TravelListNetRespondBean>(answer);
    itinerary->sortTravel();
    ItinerarysViewModel viewModel;
    viewModel.transformViewModelFromTravelListNetRespondBean(*itinerary);
    ASSERT_EQ(viewModel.itineraryMonths().size(), keys.size());
    for (const ItineraryMonthViewModel& month : viewModel.itineraryMonths()) {
      ASSERT_FALSE(month.itinerarys.isEmpty());
      for (const auto& entry : month.itinerarys)
        EXPECT_EQ(entry->travelYear() + "年" + entry->travelMonth() + "月", month.month)
            << "the entry of the " << entry->travelDay().toStdString() << "th sits under its month";
    }
  }
}

// Dated to another moment, every date moves by the same whole days (a time of day stays), a date of 0
// stays "none", a birthday is no date of the sample world, and the itinerary's months and time texts
// are those of the moved times.
TEST(SampleWorldDates, EveryDateMovesByTheWholeDaysToTheMoment) {
  const QTimeZone beijing(QByteArrayLiteral("Asia/Shanghai"));
  // The data as written: dated to its own moment, nothing moves.
  SampleServer asWritten;
  asWritten.setSampleWorldNow(QDateTime(QDate(2025, 12, 12), QTime(12, 0), beijing));
  ASSERT_TRUE(asWritten.start(0));
  ASSERT_EQ(asWritten.dataValue("settings").toObject().value("now").toInteger(), 1765512000000)
      << "the data is written for 2025-12-12 12:00 in Beijing";

  const struct {
    const char* name;
    QDateTime now;
    qint64 days;
  } cases[] = {
      {"later the same day", QDateTime(QDate(2025, 12, 12), QTime(23, 59), beijing), 0},
      {"eighty days on, into another month", QDateTime(QDate(2026, 3, 2), QTime(9, 30), beijing), 80},
      {"a day earlier, given in another zone", QDateTime(QDate(2025, 12, 11), QTime(1, 0), QTimeZone(QByteArrayLiteral("UTC"))), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SampleServer dated;
    dated.setSampleWorldNow(c.now);
    ASSERT_TRUE(dated.start(0));
    const qint64 by = c.days * kDayMs;
    EXPECT_EQ(dated.dataValue("settings").toObject().value("now").toInteger(), c.now.toMSecsSinceEpoch());
    EXPECT_EQ(firstWithId(dated.dataValue("posts"), "n1").value("time").toInteger(),
              firstWithId(asWritten.dataValue("posts"), "n1").value("time").toInteger() + by);
    EXPECT_EQ(firstWithId(dated.dataValue("welfare"), "w1").value("lotteryTime").toInteger(),
              firstWithId(asWritten.dataValue("welfare"), "w1").value("lotteryTime").toInteger() + by);
    const QJsonArray users = dated.dataValue("users").toArray();
    const QJsonArray writtenUsers = asWritten.dataValue("users").toArray();
    ASSERT_EQ(users.size(), writtenUsers.size());
    for (qsizetype i = 0; i < users.size(); ++i) {
      const qint64 issued = writtenUsers.at(i).toObject().value("codeNumberIssueDate").toInteger();
      EXPECT_EQ(users.at(i).toObject().value("codeNumberIssueDate").toInteger(), issued ? issued + by : 0);
      EXPECT_EQ(users.at(i).toObject().value("userBirthday"), writtenUsers.at(i).toObject().value("userBirthday"));
    }

    const QJsonArray travel = dated.dataValue("travel").toArray();
    ASSERT_EQ(travel.size(), asWritten.dataValue("travel").toArray().size());
    for (const QJsonValue& v : travel) {
      const QJsonObject entry = v.toObject();
      const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry.value("time").toInteger(), beijing);
      EXPECT_EQ(entry.value("time").toInteger(),
                firstWithId(asWritten.dataValue("travel"), entry.value("id").toString()).value("time").toInteger() + by);
      EXPECT_EQ(time.time(), QTime(19, 0)) << "an evening show stays an evening show";
      EXPECT_EQ(entry.value("month").toInteger(),
                QDateTime(QDate(time.date().year(), time.date().month(), 1), QTime(0, 0), beijing).toMSecsSinceEpoch());
      EXPECT_EQ(entry.value("travelTime").toString(),
                QStringLiteral("%1月%2日 19:00").arg(time.date().month()).arg(time.date().day()));
    }
    // The home page's next entry is the first after the moment.
    const qint64 next = homepage(dated).value("travel").toObject().value("time").toInteger();
    EXPECT_GT(next, c.now.toMSecsSinceEpoch());
    for (const QJsonValue& v : travel) {
      const qint64 t = v.toObject().value("time").toInteger();
      EXPECT_FALSE(t > c.now.toMSecsSinceEpoch() && t < next) << "an earlier entry to come was passed over";
    }
  }
}

}  // namespace
