#include "CoreLib/HttpEngine/PersistentCookieJar.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// With daysToLive 0 no expiry date is set, which makes a session cookie; cookie("lasting", 30)
// gets the value "v-lasting".
QNetworkCookie cookie(const QByteArray& name, int daysToLive) {
  QNetworkCookie c(name, "v-" + name);
  c.setDomain("127.0.0.1");
  c.setPath("/");
  if (daysToLive != 0) c.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(daysToLive));
  return c;
}

// Notes the file as it stands on disk at the start and end of every call Qt makes into the jar's
// virtuals, nested ones included: what a kill at that moment would leave behind.
class WatchedJar : public PersistentCookieJar {
 public:
  using PersistentCookieJar::PersistentCookieJar;

  // The file's successive contents since the last forget(): one entry per write that changed it.
  QList<QByteArray> contents;
  // Leaves the present content as the sole entry, so a change that writes once brings the size to
  // 2 and one that writes nothing leaves it at 1.
  void forget() {
    contents.clear();
    note();
  }

  bool setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) override {
    return noted([&] { return PersistentCookieJar::setCookiesFromUrl(cookies, url); });
  }
  bool insertCookie(const QNetworkCookie& c) override {
    return noted([&] { return PersistentCookieJar::insertCookie(c); });
  }
  bool updateCookie(const QNetworkCookie& c) override {
    return noted([&] { return PersistentCookieJar::updateCookie(c); });
  }
  bool deleteCookie(const QNetworkCookie& c) override {
    return noted([&] { return PersistentCookieJar::deleteCookie(c); });
  }

 private:
  // Runs the base class's call between two snapshots. When that call enters another overridden
  // method, the snapshots taken there show a file that was written in several steps.
  template <class Call>
  bool noted(Call&& call) {
    note();
    const bool answer = call();
    note();
    return answer;
  }
  // A file that cannot be opened counts as empty. Content equal to the last entry is not added, so
  // rewriting the same bytes goes unseen.
  void note() {
    QFile file(filePath());
    const QByteArray now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (contents.isEmpty() || contents.last() != now) contents << now;
  }
};

// Takes the text before the first '=' of a line as a cookie's name; a line without '=' or starting
// with it gives none.
QSet<QByteArray> cookieNamesIn(const QByteArray& file) {
  QSet<QByteArray> names;
  for (const QByteArray& line : file.split('\n'))
    if (const qsizetype equals = line.indexOf('='); equals > 0) names.insert(line.left(equals));
  return names;
}

// Name, domain and path identify a cookie, so valued("sid", "new") replaces valued("sid", "old")
// instead of joining it.
QNetworkCookie valued(const QByteArray& name, const QByteArray& value) {
  QNetworkCookie c = cookie(name, 30);
  c.setValue(value);
  return c;
}

// Sorted, so that the tests can compare whole lists without depending on the jar's order.
QStringList namesFor(const PersistentCookieJar& jar) {
  QStringList names;
  for (const auto& c : jar.cookiesForUrl(QUrl("http://127.0.0.1/any"))) names << QString::fromUtf8(c.name());
  names.sort();
  return names;
}

}  // namespace

TEST(PersistentCookieJar, LastingCookiesSurviveARestartSessionCookiesDoNot) {
  QTemporaryDir dir;
  // The folder "nested" does not exist yet, so the cookies can only survive if the jar creates it.
  const QString path = dir.filePath("nested/Cookies");
  {
    // The inner scope destroys this jar before the file is opened again, as a restart would.
    PersistentCookieJar jar(path);
    jar.setCookiesFromUrl({cookie("lasting", 30), cookie("session", 0)}, QUrl("http://127.0.0.1/login"));
    EXPECT_EQ(namesFor(jar), QStringList({"lasting", "session"}));
  }
  PersistentCookieJar reopened(path);
  EXPECT_EQ(namesFor(reopened), QStringList({"lasting"}));

  reopened.clearAll();
  EXPECT_TRUE(namesFor(reopened).isEmpty());
  // A further jar reads the file afresh: clearing must reach the disk, not just the memory of the
  // jar that was cleared.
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
  // Append keeps the good line in place and puts the damage after it.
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
    // QNetworkAccessManager::setCookieJar makes the manager the jar's parent, which would delete
    // it along with the manager. This jar lives on the stack, so installOn must leave it without
    // that owner.
    jar.installOn(manager);
    EXPECT_EQ(manager.cookieJar(), &jar);
  }
  jar.insertCookie(cookie("after", 1));  // would crash had the manager deleted the jar
  EXPECT_EQ(namesFor(jar), QStringList({"after"}));
}

TEST(PersistentCookieJar, EachChangeWritesTheFileOnceAndComplete) {
  struct Case {
    const char* name;
    std::function<void(PersistentCookieJar&)> change;
    QList<QByteArray> expectedInFile;  // name=value pairs the file holds after the change
  };
  const QUrl url("http://127.0.0.1/login");
  const Case cases[] = {
      {"an answer replacing a cookie", [&](PersistentCookieJar& jar) { jar.setCookiesFromUrl({valued("sid", "new")}, url); },
       {"sid=new", "keep=1"}},
      {"an answer adding two cookies",
       [&](PersistentCookieJar& jar) { jar.setCookiesFromUrl({valued("a", "1"), valued("b", "2")}, url); },
       {"sid=old", "keep=1", "a=1", "b=2"}},
      {"insert over a cookie", [](PersistentCookieJar& jar) { jar.insertCookie(valued("sid", "new")); }, {"sid=new", "keep=1"}},
      {"update of a cookie", [](PersistentCookieJar& jar) { jar.updateCookie(valued("sid", "new")); }, {"sid=new", "keep=1"}},
      {"delete of a cookie", [](PersistentCookieJar& jar) { jar.deleteCookie(valued("sid", "old")); }, {"keep=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    WatchedJar jar(dir.filePath("Cookies"));
    // The starting point of each case is sid=old and keep=1; a case that does not touch keep must
    // still find it in the file.
    jar.setCookiesFromUrl({valued("sid", "old"), valued("keep", "1")}, url);
    jar.forget();
    c.change(jar);

    // One entry is from forget() and one from the finished write. A size of 3 would mean that an
    // intermediate state had been on disk.
    ASSERT_EQ(jar.contents.size(), 2) << "one write per change, not " << jar.contents.size() - 1;
    for (const QByteArray& pair : c.expectedInFile) EXPECT_TRUE(jar.contents.last().contains(pair)) << pair.constData();
    // A kill during the change finds either the whole old file or the whole new one: every cookie
    // that is in both is in the file at every moment.
    const QSet<QByteArray> kept = cookieNamesIn(jar.contents.first()) & cookieNamesIn(jar.contents.last());
    // For the delete case the names are sid and keep before, keep alone after, so keep must be in
    // each snapshot.
    for (const QByteArray& content : jar.contents) EXPECT_TRUE(cookieNamesIn(content).contains(kept));
    // A fresh jar must find exactly the expected number of cookies, which also catches a leftover:
    // after the delete, a surviving sid would make it 2 instead of 1.
    EXPECT_EQ(namesFor(PersistentCookieJar(jar.filePath())).size(), c.expectedInFile.size());
  }
}

TEST(PersistentCookieJar, AChangeThatChangesNothingWritesNothing) {
  QTemporaryDir dir;
  WatchedJar jar(dir.filePath("Cookies"));
  jar.insertCookie(valued("sid", "old"));
  jar.forget();
  jar.deleteCookie(valued("absent", "x"));
  jar.setCookiesFromUrl({valued("foreign", "x")}, QUrl("http://elsewhere.example/"));  // refused: another domain
  EXPECT_EQ(jar.contents.size(), 1);
}

// The file keeps whole seconds, so what is written must still be in force at that precision.
TEST(PersistentCookieJar, FileFormatWritesOnlyWhatReadsBackInForce) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1797033600, Qt::UTC);
  QNetworkCookie lasting("lasting", "1");
  lasting.setDomain(".example.com");
  lasting.setExpirationDate(now.addSecs(3600));
  QNetworkCookie withinTheSecond("brief", "2");
  withinTheSecond.setDomain(".example.com");
  // Half a second ahead of now; cut to whole seconds this expiry equals now, so the cookie would
  // no longer be in force when read back.
  withinTheSecond.setExpirationDate(now.addMSecs(500));
  QNetworkCookie session("session", "3");
  session.setDomain(".example.com");

  const QByteArray file = PersistentCookieJar::fileBytesOfCookies({lasting, withinTheSecond, session}, now);
  const QList<QNetworkCookie> readBack = PersistentCookieJar::cookiesFromFileBytes(file, now);
  ASSERT_EQ(readBack.size(), 1) << file.toStdString();
  EXPECT_TRUE(readBack[0].hasSameIdentifier(lasting));
  EXPECT_EQ(readBack[0].expirationDate(), lasting.expirationDate());
  // Writing the one cookie that was read back gives the same bytes, so neither the brief nor the
  // session cookie left a trace in the file.
  EXPECT_EQ(PersistentCookieJar::fileBytesOfCookies(readBack, now), file);
}
