// The profile editor's view model follows the logged-in user's record without undoing the user's
// edits: a refresh (the heartbeat's, every minute) changes only what was not touched here.

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/MineModifyViewModel.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMay1997Ms = 862416000000;   // 1997-05-01 00:00 in Shanghai (the tests' zone)
constexpr qint64 kJune2001Ms = 991324800000;  // 2001-06-01 00:00 in Shanghai

std::shared_ptr<LoginNetRespondBean> record(const QString& nickname, qint64 gender, qint64 birthdayMs,
                                            const QString& icon, UserTypeEnum type = UserTypeEnumNormal) {
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId(QStringLiteral("5a3c9e1d7b2f40c8e6d20001"));
  user->setUserType(type);
  user->setNickname(nickname);
  user->setUserGender(gender);
  user->setUserBirthday(birthdayMs);
  user->setUserIcon(icon);
  return user;
}

class MineModifyViewModelTest : public testing::Test {
 protected:
  ~MineModifyViewModelTest() override { LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr); }
  static void store(std::shared_ptr<LoginNetRespondBean> user) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(std::move(user));
  }
};

TEST_F(MineModifyViewModelTest, StartsFromTheRecordOfNow) {
  store(record(QStringLiteral("星光"), 1, kMay1997Ms, QStringLiteral("http://x/a.png"), UserTypeEnumProfileIncomplete));
  const auto viewModel = MineModifyViewModel::create();
  EXPECT_EQ(viewModel->userTypeEnum(), UserTypeEnumProfileIncomplete);
  EXPECT_EQ(viewModel->nickname(), QStringLiteral("星光"));
  EXPECT_EQ(viewModel->gender(), 1);
  EXPECT_EQ(viewModel->birthday(), QStringLiteral("1997-05-01"));
  EXPECT_EQ(viewModel->userIconUrl(), QStringLiteral("http://x/a.png"));
  EXPECT_TRUE(viewModel->avatarID().isNull());
  EXPECT_TRUE(viewModel->invitatoryCode().isNull());

  // The type is the one at creation, whatever the record says later.
  store(record(QStringLiteral("星光"), 1, kMay1997Ms, QString(), UserTypeEnumNormal));
  EXPECT_EQ(viewModel->userTypeEnum(), UserTypeEnumProfileIncomplete);
}

TEST_F(MineModifyViewModelTest, NobodyLoggedInReadsAsNothing) {
  const auto viewModel = MineModifyViewModel::create();
  EXPECT_EQ(viewModel->userTypeEnum(), UserTypeEnumNone);
  EXPECT_TRUE(viewModel->nickname().isEmpty());
  EXPECT_EQ(viewModel->gender(), 0);
  EXPECT_FALSE(viewModel->birthdayDate().isValid());
  EXPECT_TRUE(viewModel->birthday().isNull());
}

TEST_F(MineModifyViewModelTest, ARefreshKeepsTheFieldsTheUserTouched) {
  store(record(QStringLiteral("星光"), 1, kMay1997Ms, QStringLiteral("http://x/a.png")));
  const auto viewModel = MineModifyViewModel::create();
  viewModel->setNickname(QStringLiteral("新名字"));
  viewModel->setGender(0);

  // The heartbeat brings the server's record, still with the old values and a new avatar.
  store(record(QStringLiteral("服务器上的名字"), 1, kJune2001Ms, QStringLiteral("http://x/b.png")));
  EXPECT_EQ(viewModel->nickname(), QStringLiteral("新名字"));
  EXPECT_EQ(viewModel->gender(), 0);
  // What the user left alone follows the record; the avatar address always does.
  EXPECT_EQ(viewModel->birthday(), QStringLiteral("2001-06-01"));
  EXPECT_EQ(viewModel->userIconUrl(), QStringLiteral("http://x/b.png"));

  // A birthday chosen here survives too.
  viewModel->setBirthdayDate(QDateTime(QDate(1990, 2, 3), QTime(0, 0)));
  store(record(QStringLiteral("服务器上的名字"), 1, kMay1997Ms, QStringLiteral("http://x/b.png")));
  EXPECT_EQ(viewModel->birthday(), QStringLiteral("1990-02-03"));
}

TEST_F(MineModifyViewModelTest, AnUntouchedFormFollowsEveryRefresh) {
  store(record(QStringLiteral("星光"), 1, kMay1997Ms, QString()));
  const auto viewModel = MineModifyViewModel::create();
  std::vector<qint64> genders;
  viewModel->genderObservable().observe(viewModel.get(), [&genders](qint64 g) { genders.push_back(g); });

  store(record(QStringLiteral("晚风"), 0, 0, QString()));
  EXPECT_EQ(viewModel->nickname(), QStringLiteral("晚风"));
  EXPECT_EQ(viewModel->gender(), 0);
  // A record without a birthday clears it.
  EXPECT_FALSE(viewModel->birthdayDate().isValid());
  EXPECT_TRUE(viewModel->birthday().isNull());
  // A record with an empty nickname keeps the one we have.
  store(record(QString(), 0, 0, QString()));
  EXPECT_EQ(viewModel->nickname(), QStringLiteral("晚风"));
  EXPECT_EQ(genders, (std::vector<qint64>{1, 0, 0}));
}

TEST_F(MineModifyViewModelTest, TheBirthdayIsTheDayOfTheWholeSeconds) {
  // 999 ms before midnight still reads as the day before; the text is in local time.
  EXPECT_EQ(MineModifyViewModel::birthdayText(MineModifyViewModel::dateOfUserBirthday(kMay1997Ms - 1)),
            QStringLiteral("1997-04-30"));
  EXPECT_EQ(MineModifyViewModel::birthdayText(MineModifyViewModel::dateOfUserBirthday(kMay1997Ms)),
            QStringLiteral("1997-05-01"));
  EXPECT_FALSE(MineModifyViewModel::dateOfUserBirthday(0).isValid());
  EXPECT_TRUE(MineModifyViewModel::birthdayText(QDateTime()).isNull());
}

TEST_F(MineModifyViewModelTest, TheSaveRunsOnlyWhileTheRuleHolds) {
  store(record(QStringLiteral("星光"), 1, kMay1997Ms, QString()));
  const auto viewModel = MineModifyViewModel::create();
  auto& command = viewModel->requestModifyUserInfoCommand();
  EXPECT_FALSE(command.execute(0)) << "no rule holds before the screen sets one";
  EXPECT_FALSE(command.executing().get());
}

}  // namespace
