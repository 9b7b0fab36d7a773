/*
 * Checks how the daily sign-in record moves between its three states, when it expires and what
 * remains of it on disk. An answer from the server is stored in memory and as the "Signin"
 * archive, and a later query of the state compares its calendar day with the clock's. Tests of
 * start-up must prepare the archive and the login before the first sharedInstance(), because the
 * service decides about an archived record when it is created.
 */
#include "CoreLib/Services/Session/SigninManage.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTimeZone>

#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "FakeLoginSession.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedLocalTimeZone/ScopedLocalTimeZone.h"

// Each test makes the service anew, so its first sharedInstance() is the creation at start-up; the
// record and its archive go with it. The phone's time zone is Asia/Shanghai in tests.
namespace {

const QTimeZone kShanghai("Asia/Shanghai");

// The zone is given explicitly, so these times mean the same instants even while a test changes
// the local time zone.
QDateTime shanghai(int day, int hour, int minute = 0, int second = 0) {
  return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second), kShanghai);
}

std::shared_ptr<SigninNetRespondBean> signinAnswer(const QDateTime& time, bool isSigned) {
  // The record carries its time in milliseconds, whereas isSigninExpired takes seconds.
  return makeModel<SigninNetRespondBean>(QJsonObject{
      {"isSigned", isSigned}, {"continuousSigninDays", 3}, {"todaySigninExp", 5}, {"time", time.toMSecsSinceEpoch()}});
}

std::shared_ptr<SigninNetRespondBean> archivedRecord() {
  const auto bytes = GlobalDataCacheForDisk::readArchive("Signin");
  // Null stands for a missing archive, so tests assert on the pointer before reading its fields.
  return bytes ? ModelArchive::unarchiveObject<SigninNetRespondBean>(*bytes) : nullptr;
}

class SigninManageTest : public ::testing::Test {
 protected:
  // TearDown runs before the fixture's members are destroyed, so clear() still reaches this test's
  // instance and removes its archive.
  void TearDown() override { SigninManage::sharedInstance().clear(); }

  ScopedFreshSingleton<SigninManage> fresh;
};

TEST_F(SigninManageTest, ADayGoesFromNotSignedToShownAndBackAtMidnight) {
  ScopedVirtualScheduler clock(shanghai(10, 8, 0));
  SigninManage& signin = SigninManage::sharedInstance();
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumNotSigned);
  signin.showSigninInfoDisplayPanel();  // without a record: nothing
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumNotSigned);

  // An answer with isSigned false still counts as signed in: in this record the flag tells whether
  // the panel was shown, hence SignedNotShown.
  signin.updateSinginInfo(signinAnswer(shanghai(10, 7, 59), false));
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumSignedNotShown);
  ASSERT_TRUE(archivedRecord());
  EXPECT_FALSE(archivedRecord()->isSigned());
  EXPECT_EQ(archivedRecord()->continuousSigninDays(), 3);

  signin.showSigninInfoDisplayPanel();
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumSignedShown);
  EXPECT_TRUE(archivedRecord()->isSigned()) << "the shown mark is archived";

  // The last second of the 10th still belongs to the record's day; one second later, at 00:00:00
  // on the 11th, the record is outdated although only about 16 hours old.
  clock.setWallClock(shanghai(10, 23, 59, 59));
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumSignedShown);
  clock.setWallClock(shanghai(11, 0, 0, 0));
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumNotSigned);
  EXPECT_FALSE(signin.signinNetRespondBean());
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("Signin")) << "an outdated record's archive is deleted";
}

TEST_F(SigninManageTest, AnAnswerAlreadyMarkedSignedGoesStraightToShownAndClearForgetsIt) {
  ScopedVirtualScheduler clock(shanghai(10, 8, 0));
  SigninManage& signin = SigninManage::sharedInstance();
  signin.updateSinginInfo(signinAnswer(shanghai(10, 8, 0), true));
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumSignedShown);

  signin.clear();
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumNotSigned);
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("Signin"));
}

TEST_F(SigninManageTest, TheDayIsTheCalendarDayOfThePhonesTimeZone) {
  struct Case {
    const char* name;
    QDateTime record;
    QDateTime now;
    bool expired;
  };
  const QTimeZone newYork("America/New_York");
  // In March New York is at UTC-4, so 23:30 on the 10th is 11:30 on the 11th in Shanghai; 17:00
  // UTC on the 10th is 01:00 on the 11th. Days must be equal, not just past: a record from
  // tomorrow is expired too, and so is one with the same month and day of another year.
  const Case cases[] = {
      {"evening in New York is the next morning here",
       QDateTime(QDate(2026, 3, 10), QTime(23, 30), newYork), shanghai(11, 20), false},
      {"a UTC date of yesterday is still today here", QDateTime(QDate(2026, 3, 10), QTime(17, 0), QTimeZone::utc()),
       shanghai(11, 9), false},
      {"one second before midnight", shanghai(10, 23, 59, 59), shanghai(11, 0, 0, 0), true},
      {"the first and the last second of a day", shanghai(11, 0, 0, 0), shanghai(11, 23, 59, 59), false},
      {"tomorrow", shanghai(12, 8), shanghai(11, 8), true},
      {"the same day a year before", QDateTime(QDate(2025, 3, 11), QTime(8, 0), kShanghai), shanghai(11, 8), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is made per case because "now" is part of the case.
    ScopedVirtualScheduler clock(c.now);
    EXPECT_EQ(SigninManage::sharedInstance().isSigninExpired(c.record.toSecsSinceEpoch()), c.expired);
  }
}

TEST_F(SigninManageTest, TheTimeZoneIsThePhonesAtTheMomentOfTheQuery) {
  // 01:00 on the 11th in Shanghai is still the 10th in New York; 20:00 is the 11th in both.
  ScopedVirtualScheduler clock(shanghai(11, 20));
  SigninManage& signin = SigninManage::sharedInstance();
  signin.updateSinginInfo(signinAnswer(shanghai(11, 1), false));
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumSignedNotShown);

  // The instants stay as they are and only the zone changes: the record becomes 13:00 on the 10th
  // and the present 08:00 on the 11th, so the same record is now from yesterday.
  ScopedLocalTimeZone travelled("America/New_York");
  EXPECT_EQ(signin.signinStateEnum(), SigninStateEnumNotSigned);
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("Signin"));
}

TEST_F(SigninManageTest, AtStartUpAnOrdinaryUserKeepsTheArchivedRecord) {
  ScopedVirtualScheduler clock(shanghai(10, 9, 0));
  // The record is an hour old and of the same day, so its date gives no reason to drop it and the
  // outcome depends on the user type alone.
  GlobalDataCacheForDisk::writeArchive(ModelArchive::archivedData(signinAnswer(shanghai(10, 8, 0), false)), "Signin");
  ScopedFakeLoginSession session;
  session->logIn("u1", 2);

  EXPECT_EQ(SigninManage::sharedInstance().signinStateEnum(), SigninStateEnumSignedNotShown);
}

TEST_F(SigninManageTest, AtStartUpAnyOtherUserTypeDeletesTheArchivedRecord) {
  ScopedVirtualScheduler clock(shanghai(10, 9, 0));
  GlobalDataCacheForDisk::writeArchive(ModelArchive::archivedData(signinAnswer(shanghai(10, 8, 0), false)), "Signin");
  ScopedFakeLoginSession session;
  // Only the user type differs from the test above, 1 instead of 2, and the record that was kept
  // there is deleted here.
  session->logIn("u1", 1);  // profile incomplete

  EXPECT_EQ(SigninManage::sharedInstance().signinStateEnum(), SigninStateEnumNotSigned);
  EXPECT_FALSE(GlobalDataCacheForDisk::readArchive("Signin"));
}

TEST_F(SigninManageTest, ADamagedArchiveMeansNoRecord) {
  GlobalDataCacheForDisk::writeArchive(QByteArray("SFAR\x01garbage"), "Signin");
  ScopedFakeLoginSession session;
  // Type 2 is the one that keeps its record, so a missing record here comes from the damaged bytes
  // and not from the user type.
  session->logIn("u1", 2);

  EXPECT_EQ(SigninManage::sharedInstance().signinStateEnum(), SigninStateEnumNotSigned);
}

}  // namespace
