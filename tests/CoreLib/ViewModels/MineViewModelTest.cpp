// The Me tab's row list: chosen by user type and, for an ordinary user, by level and experience;
// recomputed on every record the login session stores.

#include "support/TestUsers/TestUser.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/MineViewModel.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Rows = MineViewModel::CellTypes;

// The expected lists are in display order and are compared as whole lists, so a row in the wrong
// place fails just as a missing one does. A guest gets the login row where a signed-in user has
// the basic info, and neither the invite nor the logout row.
const Rows kGuest = {MineCellTypeEnumLogin,    MineCellTypeEnumMessage, MineCellTypeEnumFollowed,
                     MineCellTypeEnumFeedback, MineCellTypeEnumAbout,   MineCellTypeEnumGuide};
const Rows kUser = {MineCellTypeEnumUserBasicInfo, MineCellTypeEnumMessage, MineCellTypeEnumFollowed,
                    MineCellTypeEnumFeedback,      MineCellTypeEnumAbout,   MineCellTypeEnumGuide,
                    MineCellTypeEnumInvite,        MineCellTypeEnumLogout};
// The ordinary user's rows with the quiz row put in second place; the rest keep their order.
const Rows kUserWithQuiz = {MineCellTypeEnumUserBasicInfo, MineCellTypeEnumQuestion, MineCellTypeEnumMessage,
                            MineCellTypeEnumFollowed,      MineCellTypeEnumFeedback, MineCellTypeEnumAbout,
                            MineCellTypeEnumGuide,         MineCellTypeEnumInvite,   MineCellTypeEnumLogout};
// The nameplate stands where the quiz row would, so no expected list holds both.
const Rows kUserWithNameplate = {MineCellTypeEnumUserBasicInfo, MineCellTypeEnumNameplate, MineCellTypeEnumMessage,
                                 MineCellTypeEnumFollowed,      MineCellTypeEnumFeedback,  MineCellTypeEnumAbout,
                                 MineCellTypeEnumGuide,         MineCellTypeEnumInvite,    MineCellTypeEnumLogout};

// With the defaults, user(2, 1, 99) is one point short of the limit of 100 and user(2, 1, 100) is
// exactly at it.
std::shared_ptr<LoginNetRespondBean> user(int type, qint64 level, qint64 exp = 0, qint64 limit = 100) {
  auto record = testUser(QStringLiteral("10086"), QString(), level);
  // The type is a plain number here so that the table below can list it: 1 is the incomplete
  // profile, 2 the ordinary user, 100 the blacklisted one.
  record->setUserType(UserTypeEnum(type));
  record->setExp(exp);
  record->setExpUpperLimit(limit);
  return record;
}

class MineViewModelRows : public testing::Test {
 protected:
  // The login manager is shared by the whole process. A record left behind would make the next
  // test's view model start signed in, and the tests that expect the guest's rows first would
  // fail.
  void TearDown() override { LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr); }
  static void store(std::shared_ptr<LoginNetRespondBean> record) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(std::move(record));
  }
};

struct RowsCase {
  const char* name;
  std::optional<int> userType;  // nobody logged in when empty
  qint64 level;
  qint64 exp;
  qint64 limit;
  // Points at one of the constants above, which live as long as the program, so the stored cases
  // can keep the address.
  const Rows* rows;
};

// The rows fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MineViewModelRowsByUser : public MineViewModelRows, public testing::WithParamInterface<RowsCase> {};

TEST_P(MineViewModelRowsByUser, ShowsTheRowsOfTheUsersTypeAndLevel) {
  const RowsCase& c = GetParam();
  // The record is stored before the view model exists, so these cases check the list computed at
  // construction; the tests further down check the recomputing.
  if (c.userType) store(user(*c.userType, c.level, c.exp, c.limit));
  MineViewModel viewModel;
  EXPECT_EQ(viewModel.cellTypes(), *c.rows);
}

// Experience counts only at level one: 99 of 100 gives the plain rows, while 100, 150, and 0 of a
// zero limit give the quiz. Level zero gets no quiz even with 100 of 100, and from level two on
// the nameplate shows whatever the experience.
INSTANTIATE_TEST_SUITE_P(
    Table, MineViewModelRowsByUser,
    testing::Values(
        RowsCase{"Nobody", std::nullopt, 0, 0, 0, &kGuest},
        RowsCase{"ProfileIncompleteEvenAtAHighLevel", 1, 5, 0, 100, &kGuest},
        RowsCase{"LevelBelowZero", 2, -1, 0, 100, &kUser},
        RowsCase{"LevelZeroWithFullExperience", 2, 0, 100, 100, &kUser},
        RowsCase{"LevelOneOneShortOfTheLimit", 2, 1, 99, 100, &kUser},
        RowsCase{"LevelOneAtTheLimit", 2, 1, 100, 100, &kUserWithQuiz},
        RowsCase{"LevelOneAboveTheLimit", 2, 1, 150, 100, &kUserWithQuiz},
        RowsCase{"LevelOneWithAZeroLimit", 2, 1, 0, 0, &kUserWithQuiz},
        RowsCase{"LevelTwo", 2, 2, 0, 100, &kUserWithNameplate},
        RowsCase{"LevelEightAtTheLimit", 2, 8, 100, 100, &kUserWithNameplate},
        // Blacklisted at start: no list to keep yet, so the ordinary user's rows (logout stays possible).
        RowsCase{"BlacklistedAtStartLevelThree", 100, 3, 0, 100, &kUserWithNameplate},
        RowsCase{"BlacklistedAtStartLevelOneAtTheLimit", 100, 1, 100, 100, &kUserWithQuiz}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

TEST_F(MineViewModelRows, FollowsLoginRefreshesAndLogout) {
  MineViewModel viewModel;
  QList<Rows> heard;
  viewModel.cellTypesObservable().observe(&viewModel, [&heard](const Rows& rows) { heard.append(rows); });
  ASSERT_EQ(heard, QList<Rows>{kGuest}) << "the current list at once";

  store(user(2, 1, 99));
  EXPECT_EQ(viewModel.cellTypes(), kUser);
  store(user(2, 1, 100));
  EXPECT_EQ(viewModel.cellTypes(), kUserWithQuiz);
  // The quiz passed: the refresh raises the level and the nameplate takes the quiz row's place.
  store(user(2, 2, 0));
  EXPECT_EQ(viewModel.cellTypes(), kUserWithNameplate);
  LoginManager::sharedInstance().logout();
  EXPECT_EQ(viewModel.cellTypes(), kGuest);
  // One entry from registering and one for each of the four changes: login, limit reached, level
  // two, logout.
  EXPECT_EQ(heard, (QList<Rows>{kGuest, kUser, kUserWithQuiz, kUserWithNameplate, kGuest}));
}

TEST_F(MineViewModelRows, ABlacklistedLoginOverTheGuestsRowsGetsTheSignedInRows) {
  MineViewModel viewModel;
  ASSERT_EQ(viewModel.cellTypes(), kGuest);
  // The rows in place are the guest's, so they are not kept for this record; level 3 then gives
  // the nameplate rows as for an ordinary user.
  store(user(100, 3, 0));
  EXPECT_EQ(viewModel.cellTypes(), kUserWithNameplate) << "signed in: the header and the logout row";
  LoginManager::sharedInstance().logout();
  EXPECT_EQ(viewModel.cellTypes(), kGuest);
}

TEST_F(MineViewModelRows, ABlacklistedRecordInARunningSessionKeepsTheRowsShown) {
  store(user(2, 1, 100));
  MineViewModel viewModel;
  ASSERT_EQ(viewModel.cellTypes(), kUserWithQuiz);
  int heard = 0;
  viewModel.cellTypesObservable().observe(&viewModel, [&heard](const Rows&) { ++heard; });
  // Registering already delivered the current list once, so the count restarts to measure only
  // what the next record causes.
  heard = 0;
  // Level 5 would give the nameplate if the list were computed anew, so a quiz row that stays
  // proves the record was passed over.
  store(user(100, 5, 0));
  EXPECT_EQ(viewModel.cellTypes(), kUserWithQuiz);
  EXPECT_EQ(heard, 0) << "no new list: the tab does not reload for it";
  // The same level under the ordinary type is computed again, so the hold lasts only as long as
  // the blacklisted type.
  store(user(2, 5, 0));
  EXPECT_EQ(viewModel.cellTypes(), kUserWithNameplate);
}

}  // namespace
