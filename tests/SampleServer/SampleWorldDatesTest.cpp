// The sample world is dated to the day the server runs: the home page's next itinerary entry is
// still to come and the news is recent on any day, every date moves by the same whole days, and the
// itinerary's months and time texts follow the moved times.
#include "AnswerJson.h"
#include "SampleServer/SampleServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <httplib.h>

namespace {

constexpr qint64 kDayMs = 24LL * 3600 * 1000;

QJsonObject homepage(const SampleServer& server) {
  httplib::Client client("127.0.0.1", server.port());
  const auto answer = client.Put("/homepage", httplib::Params{});
  if (!answer || answer->status != 200) return {};
  return json(answer->body).value("data").toObject();
}

QJsonObject firstWithId(const QJsonValue& records, const QString& id) {
  for (const QJsonValue& v : records.toArray())
    if (v.toObject().value("id").toString() == id) return v.toObject();
  return {};
}

qint64 newestNewsTime(const SampleServer& server) {
  qint64 newest = 0;
  for (const QJsonValue& v : server.dataValue("posts").toArray())
    if (v.toObject().value("postsType").toInt() == 0) newest = std::max(newest, v.toObject().value("time").toInteger());
  return newest;
}

// Started without a moment, the server dates its world to the moment it starts: the next itinerary
// entry lies ahead within the itinerary's span, and the newest news is less than a day old.
TEST(SampleWorldDates, AServerStartedTodayHasAnItineraryEntryToComeAndRecentNews) {
  SampleServer server;
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  ASSERT_TRUE(server.start(0)) << server.lastError().toStdString();
  const QJsonObject home = homepage(server);
  ASSERT_TRUE(home.value("isHasNextTravel").toBool());
  const qint64 next = home.value("travel").toObject().value("time").toInteger();
  EXPECT_GT(next, before) << "the next entry is still to come";
  EXPECT_LT(next, before + 31 * kDayMs);
  EXPECT_LE(newestNewsTime(server), before + kDayMs);
  EXPECT_GT(newestNewsTime(server), before - kDayMs) << "the news reads as recent";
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
