/*
 * Tests the helpers that turn times and byte counts into display text, and those that post
 * notifications, clear cookies and track whether the app is in the background. Time-dependent
 * tests first install a virtual scheduler, which fixes "now" for as long as it is in scope. Some
 * helpers measure elapsed seconds and others count calendar days, so the same moment can read
 * differently. The cookie jar, log sink and background flag outlive a single test, so changes to
 * them matter to whatever runs next.
 */
#include "CoreLib/HttpEngine/PersistentCookieJar.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedLocalTimeZone/ScopedLocalTimeZone.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkCookie>
#include <QObject>
#include <QStringList>

namespace {

// Tuesday 10 March 2026, 15:00:00.900 local time (the tests run in Asia/Shanghai).
const QDateTime kNow(QDate(2026, 3, 10), QTime(15, 0, 0, 900));

// Builds a moment in March 2026 in the local time zone, so the result depends on the zone in force
// when it is called.
qint64 secondsAt(int day, int h, int m, int s) {
  return QDateTime(QDate(2026, 3, day), QTime(h, m, s)).toSecsSinceEpoch();
}

}  // namespace

TEST(ProjectHelper, RelativePastTimeAtEveryBoundary) {
  ScopedVirtualScheduler clock(kNow);
  const qint64 now = kNow.toSecsSinceEpoch();  // the 900 ms must not push an age over a boundary
  // Ages are elapsed seconds and the units round down: 3599 s is 59 minutes. A future time reads
  // as just now, and from 172800 s (two full days) the caller's format takes over.
  const struct {
    qint64 age;
    QString text;
  } cases[] = {
      {-3600, "刚刚"},       {0, "刚刚"},          {59, "刚刚"},          {60, "1分钟前"},
      {3599, "59分钟前"},    {3600, "1小时前"},    {86399, "23小时前"},   {86400, "昨天"},
      {172799, "昨天"},      {172800, "03-08 15:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProjectHelper::formatTimeFromCurrentTimeInterval(now - c.age, "MM-dd HH:mm"), c.text) << "age " << c.age;
  }
  // 1 March 2026 less 366 days is 28 February 2025, so the year in the caller's format becomes
  // visible.
  EXPECT_EQ(ProjectHelper::formatTimeFromCurrentTimeInterval(secondsAt(1, 8, 5, 0) - 366 * 86400, "yy-MM-dd HH:mm"),
            "25-02-28 08:05");
}

TEST(ProjectHelper, DayTextsCountCalendarDaysIncludingTheirLastSecond) {
  ScopedVirtualScheduler clock(kNow);
  // What counts is the number of midnights in between, not 24-hour spans: 23:59:59 on the 9th is
  // only about 15 hours before now, yet already a day ago. The state is just the sign of that
  // distance.
  const struct {
    qint64 time;
    QString today;
    int state;
    QString travel;
  } cases[] = {
      {secondsAt(5, 12, 0, 0), "5天前", -1, "已结束"},
      {secondsAt(9, 0, 0, 0), "1天前", -1, "已结束"},
      {secondsAt(9, 23, 59, 59), "1天前", -1, "已结束"},
      {secondsAt(10, 0, 0, 0), "今天", 0, "进行中"},
      {secondsAt(10, 23, 59, 59), "今天", 0, "进行中"},
      {secondsAt(11, 0, 0, 0), "明天", 1, "1 天之后"},
      {secondsAt(12, 23, 59, 59), "后天", 1, "2 天之后"},
      {secondsAt(13, 0, 0, 0), "3天后", 1, "3 天之后"},
      {secondsAt(13, 23, 0, 0), "3天后", 1, "3 天之后"},
  };
  for (const auto& c : cases) {
    const QString at = QDateTime::fromSecsSinceEpoch(c.time).toString(Qt::ISODate);
    EXPECT_EQ(ProjectHelper::formatTimeFromTodayInterval(c.time), c.today) << at.toStdString();
    EXPECT_EQ(ProjectHelper::targetDateState(c.time), c.state) << at.toStdString();
    EXPECT_EQ(ProjectHelper::formatNextTravelDate(c.time), c.travel) << at.toStdString();
  }
}

TEST(ProjectHelper, DayTextsCountCalendarDaysAcrossADaylightSavingChange) {
  // In Berlin, Sunday 29 March 2026 has 23 hours.
  ScopedLocalTimeZone berlin("Europe/Berlin");
  // Local times must be built after the zone has been switched, or they would stand for other
  // moments.
  const auto at = [](int day, int h, int m) { return QDateTime(QDate(2026, 3, day), QTime(h, m)); };
  // Dividing seconds by 86400 would fail here. From midnight on the 28th to 00:30 on the 30th is
  // 47.5 hours, which rounds down to one day, although the text must be the one for two days
  // ahead.
  const struct {
    const char* name;
    QDateTime now;
    QDateTime time;
    QString today;
  } cases[] = {
      {"the short day's morning, the day after it", at(30, 15, 0), at(29, 12, 0), "1天前"},
      {"yesterday's last hour, on the short day", at(29, 15, 0), at(28, 23, 30), "1天前"},
      {"the day after tomorrow's first hour, the day before the short day", at(28, 12, 0), at(30, 0, 30), "后天"},
      {"tomorrow's last hour, the day before the short day", at(28, 12, 0), at(29, 23, 30), "明天"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedVirtualScheduler clock(c.now);
    EXPECT_EQ(ProjectHelper::formatTimeFromTodayInterval(c.time.toSecsSinceEpoch()), c.today);
  }
  // These two are only 23 hours apart but still one calendar day.
  EXPECT_EQ(ProjectHelper::daysBetweenFromBegin(at(29, 0, 30), at(30, 0, 30)), 1);
}

TEST(ProjectHelper, WeekdaysAndDayDistance) {
  // 8 March 2026 is a Sunday, so the loop covers one whole week. Using the last second of each day
  // would expose a shift into the next one.
  const QStringList names = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ProjectHelper::formatWeek(secondsAt(8 + i, 23, 59, 59)), names[i]);

  const QDateTime lateEvening(QDate(2026, 3, 9), QTime(23, 59, 59));
  const QDateTime earlyMorning(QDate(2026, 3, 10), QTime(0, 0, 1));
  // Two seconds across midnight make one day, and swapping the arguments flips the sign.
  EXPECT_EQ(ProjectHelper::daysBetweenFromBegin(lateEvening, earlyMorning), 1);
  EXPECT_EQ(ProjectHelper::daysBetweenFromBegin(earlyMorning, lateEvening), -1);
  EXPECT_EQ(ProjectHelper::daysBetweenFromBegin(earlyMorning, earlyMorning.addSecs(3600)), 0);
}

TEST(ProjectHelper, ByteSizes) {
  // The unit is chosen before rounding, which is why 1048575 reads 1024.00 KB and not 1.00 MB.
  // Zero and negative sizes share one text without decimals.
  const struct {
    qint64 size;
    QString text;
  } cases[] = {
      {-5, "0 B"},         {0, "0 B"},           {512, "512.00 B"},  {1023, "1023.00 B"},
      {1024, "1.00 KB"},   {1536, "1.50 KB"},    {1048575, "1024.00 KB"},
      {1048576, "1.00 MB"}, {5 * 1048576 + 1048576 / 4, "5.25 MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProjectHelper::formatByteToMBKBBWithResLengthSize(c.size), c.text) << c.size;

  EXPECT_EQ(ProjectHelper::formatByteToMBKBBWithResLengthSizeString("2048"), "2.00 KB");
  QStringList logged;
  // The sink captures a local list by reference, so the previous one has to be put back before
  // this test returns.
  auto previous = Log::setSink([&](const QString& line) { logged << line; });
  EXPECT_TRUE(ProjectHelper::formatByteToMBKBBWithResLengthSizeString("").isNull());
  EXPECT_TRUE(ProjectHelper::formatByteToMBKBBWithResLengthSizeString(QString()).isNull());
  Log::setSink(previous);
  // One line per rejected call, for empty and null input alike.
  EXPECT_EQ(logged, QStringList({"入参异常 resLengthString 为空.", "入参异常 resLengthString 为空."}));
}

TEST(ProjectHelper, AsyncNotificationsArriveAfterTheTurnOncePerNameAndSender) {
  ScopedVirtualScheduler clock;
  QObject owner;
  int sync = 0, async = 0;
  // Only the address matters, as the identity of the sender; the value is never read.
  const int sender = 0;
  NotificationCenter::defaultCenter().addObserver(&owner, "helper.sync", nullptr, [&](const Notification&) { ++sync; });
  NotificationCenter::defaultCenter().addObserver(&owner, "helper.async", &sender, [&](const Notification&) { ++async; });

  ProjectHelper::sendSyncNotification({"helper.sync", nullptr, {}});
  ProjectHelper::sendAsyncNotification({"helper.async", &sender, {}});
  // Same name and same sender as the notification still waiting, so the two merge into one
  // delivery.
  ProjectHelper::sendAsyncNotification({"helper.async", &sender, {}});
  EXPECT_EQ(sync, 1);
  EXPECT_EQ(async, 0);
  // Queued notifications arrive only when the scheduler runs its pending work.
  clock.runPending();
  EXPECT_EQ(async, 1);
}

TEST(ProjectHelper, ClearCookieEmptiesTheAppJarAndItsFile) {
  auto& jar = PersistentCookieJar::sharedInstance();
  QNetworkCookie cookie("sid", "abc");
  cookie.setDomain("127.0.0.1");
  cookie.setPath("/");
  // An expiry date makes this a persistent cookie and not a session one, which is the kind
  // expected in the file.
  cookie.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(30));
  // Both assertions make sure there is something to clear; otherwise the checks at the end could
  // pass without any work done.
  ASSERT_TRUE(jar.insertCookie(cookie));
  ASSERT_TRUE(QFile::exists(jar.filePath()));

  ProjectHelper::clearCookie();
  EXPECT_TRUE(jar.cookiesForUrl(QUrl("http://127.0.0.1/")).isEmpty());
  EXPECT_FALSE(QFile::exists(jar.filePath()));
}

// The first check relies on no earlier test in the process leaving the flag set, and the last step
// puts it back for those that follow.
TEST(ProjectHelper, BackgroundFlagStartsInTheForegroundAndFollowsTheLifeCycle) {
  EXPECT_FALSE(ProjectHelper::isAppInBackground());
  ProjectHelper::applicationDidEnterBackground();
  EXPECT_TRUE(ProjectHelper::isAppInBackground());
  ProjectHelper::applicationWillEnterForeground();
  EXPECT_FALSE(ProjectHelper::isAppInBackground());
}
