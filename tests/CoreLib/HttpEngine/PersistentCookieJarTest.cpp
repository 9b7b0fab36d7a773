#include "CoreLib/HttpEngine/PersistentCookieJar.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QTemporaryDir>

#include <memory>

namespace {

QNetworkCookie cookie(const QByteArray& name, int daysToLive) {
  QNetworkCookie c(name, "v-" + name);
  c.setDomain("127.0.0.1");
  c.setPath("/");
  if (daysToLive != 0) c.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(daysToLive));
  return c;
}

QStringList namesFor(const PersistentCookieJar& jar) {
  QStringList names;
  for (const auto& c : jar.cookiesForUrl(QUrl("http://127.0.0.1/any"))) names << QString::fromUtf8(c.name());
  names.sort();
  return names;
}

}  // namespace

TEST(PersistentCookieJar, LastingCookiesSurviveARestartSessionCookiesDoNot) {
  QTemporaryDir dir;
  const QString path = dir.filePath("nested/Cookies");
  {
    PersistentCookieJar jar(path);
    jar.setCookiesFromUrl({cookie("lasting", 30), cookie("session", 0)}, QUrl("http://127.0.0.1/login"));
    EXPECT_EQ(namesFor(jar), QStringList({"lasting", "session"}));
  }
  PersistentCookieJar reopened(path);
  EXPECT_EQ(namesFor(reopened), QStringList({"lasting"}));

  reopened.clearAll();
  EXPECT_TRUE(namesFor(reopened).isEmpty());
  EXPECT_TRUE(namesFor(PersistentCookieJar(path)).isEmpty());
}

TEST(PersistentCookieJar, ADamagedFileLosesOnlyItsBadLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Cookies");
  {
    PersistentCookieJar jar(path);
    jar.insertCookie(cookie("good", 30));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("\x01\x02 garbage ;;; = \n\n");
  file.close();

  PersistentCookieJar reopened(path);
  EXPECT_EQ(namesFor(reopened), QStringList({"good"}));
}

TEST(PersistentCookieJar, SurvivesTheManagerItWasInstalledOn) {
  QTemporaryDir dir;
  PersistentCookieJar jar(dir.filePath("Cookies"));
  {
    QNetworkAccessManager manager;
    jar.installOn(manager);
    EXPECT_EQ(manager.cookieJar(), &jar);
  }
  jar.insertCookie(cookie("after", 1));  // would crash had the manager deleted the jar
  EXPECT_EQ(namesFor(jar), QStringList({"after"}));
}

// The file keeps whole seconds, so what is written must still be in force at that precision.
TEST(PersistentCookieJar, FileFormatWritesOnlyWhatReadsBackInForce) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1797033600, Qt::UTC);
  QNetworkCookie lasting("lasting", "1");
  lasting.setDomain(".example.com");
  lasting.setExpirationDate(now.addSecs(3600));
  QNetworkCookie withinTheSecond("brief", "2");
  withinTheSecond.setDomain(".example.com");
  withinTheSecond.setExpirationDate(now.addMSecs(500));
  QNetworkCookie session("session", "3");
  session.setDomain(".example.com");

  const QByteArray file = PersistentCookieJar::fileBytesOfCookies({lasting, withinTheSecond, session}, now);
  const QList<QNetworkCookie> readBack = PersistentCookieJar::cookiesFromFileBytes(file, now);
  ASSERT_EQ(readBack.size(), 1) << file.toStdString();
  EXPECT_TRUE(readBack[0].hasSameIdentifier(lasting));
  EXPECT_EQ(readBack[0].expirationDate(), lasting.expirationDate());
  EXPECT_EQ(PersistentCookieJar::fileBytesOfCookies(readBack, now), file);
}
