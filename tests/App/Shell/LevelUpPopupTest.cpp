/*
 * Raises the level-up notification in an offscreen shell and checks the popup that answers it: its
 * texts, icon and button, where each way out leads, and how it stacks over other screens. Each
 * test builds its own shell, then a scoped login user, and only then posts the notification,
 * because the popup is chosen from the user logged in at that moment. Time moves only through the
 * shell's advance calls, so a screen is looked up after enough time for it to settle. Two tables
 * of cases drive the texts and the ways out.
 */
#include "ScopedLoginUser.h"
#include "ShellFixture.h"

#include "App/Account/QuestionViewController.h"
#include "App/Shell/UpgradeController.h"
#include "App/Shell/UpgradePromptViewController.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <optional>

namespace {

// The notification carries no level or experience, so the user a case needs has to be logged in
// before this call.
void postUserUpgrade() {
  NotificationCenter::defaultCenter().postNotification(notificationNameForEnum(NotificationNameEnumUserUpgrade));
}

// The popup the notification brought, once it has settled.
UpgradePromptViewController* popupAfterUpgrade(ShellFixture& app) {
  postUserUpgrade();
  // Gives the presentation time to finish. The cast below yields null when anything but the popup
  // is on top, which callers assert on.
  app.advance(1000);
  return qobject_cast<UpgradePromptViewController*>(topMost(app));
}

// One user state and the popup expected for it. The texts are UTF-8 and the icon is an image name.
struct TextCase {
  const char* name;
  std::optional<qint64> level;  // nobody logged in when empty
  qint64 exp;
  qint64 expUpperLimit;
  const char* title;
  const char* content;
  const char* icon;
  const char* button;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class LevelUpTexts : public testing::TestWithParam<TextCase> {};

TEST_P(LevelUpTexts, ShowTheTitleSentenceIconAndButtonOfTheLevel) {
  const TextCase& c = GetParam();
  ShellFixture app;
  // Stays empty for the case without a login. Declared after the shell, the user is removed before
  // the shell is torn down.
  std::optional<ScopedLoginUser> user;
  if (c.level) user.emplace(UserTypeEnumNormal, *c.level, c.exp, c.expUpperLimit);
  UpgradePromptViewController* popup = popupAfterUpgrade(app);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleLabel()->text(), QString::fromUtf8(c.title));
  EXPECT_EQ(popup->contentLabel()->text(), QString::fromUtf8(c.content));
  EXPECT_EQ(popup->iconImageView()->image(), Image::imageNamed(QString::fromLatin1(c.icon)).toImage());
  // Two images that failed to load would compare equal above, so the icon must also be non-null.
  EXPECT_FALSE(popup->iconImageView()->image().isNull());
  for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted), unsigned(ControlStateDisabled)})
    EXPECT_EQ(popup->bottomButton()->title(state), QString::fromUtf8(c.button)) << state;
}

// At level 1 the experience decides: 99 of 100 gives the plain notice, 100 and 130 give the quiz
// offer. At level 7 with 0 of 0 the limit is reached too, yet the notice stays, so the quiz
// belongs to level 1 alone among these rows.
INSTANTIATE_TEST_SUITE_P(
    ByLevelAndExperience, LevelUpTexts,
    testing::Values(
        TextCase{"prospect_short_of_experience", 1, 99, 100, "预备澜星",
                 "恭喜你成功升级为预备澜星，继续升级至小澜星将获得官方粉丝铭牌", "level_up_icon.png", "我知道了"},
        TextCase{"prospect_with_the_experience", 1, 100, 100, "",
                 "你的累计经验值已达到小澜星标准，完成以下测试题将成功晋级为小澜星并获得官方粉丝铭牌",
                 "examination_icon.png", "去答题"},
        TextCase{"prospect_past_the_experience", 1, 130, 100, "",
                 "你的累计经验值已达到小澜星标准，完成以下测试题将成功晋级为小澜星并获得官方粉丝铭牌",
                 "examination_icon.png", "去答题"},
        TextCase{"junior_one", 2, 500, 800, "小澜星I", "恭喜你升级至小澜星I,继续升级为小澜星II将获得更多奖励",
                 "level_up_icon.png", "我知道了"},
        TextCase{"senior_three", 7, 0, 0, "澜星III", "恭喜你升级至澜星III,继续升级为ZPLO将获得更多奖励",
                 "level_up_icon.png", "我知道了"},
        TextCase{"top", 8, 0, 0, "ZPLO", "恭喜您已经满级啦!!!vodad,澜星不会不在", "level_up_icon.png", "我知道了"},
        TextCase{"nobody_logged_in", std::nullopt, 0, 0, "路人", "恭喜你升级至路人,继续升级为预备澜星将获得更多奖励",
                 "level_up_icon.png", "我知道了"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// How the popup is left, and whether the quiz follows.
enum class Leave { BottomButton, CloseButton, Background };

struct LeaveCase {
  const char* name;
  qint64 exp;  // of a level-1 user with 100 to reach: 100 makes a quiz popup
  Leave leave;
  bool opensQuiz;
};

class LevelUpLeaving : public testing::TestWithParam<LeaveCase> {};

TEST_P(LevelUpLeaving, OnlyTheQuizPopupsButtonOpensTheQuizAfterClosing) {
  const LeaveCase& c = GetParam();
  ShellFixture app;
  ScopedLoginUser user(UserTypeEnumNormal, 1, c.exp, 100);
  UpgradePromptViewController* popup = popupAfterUpgrade(app);
  ASSERT_NE(popup, nullptr);
  // Read while the popup is still up, since closing it may end the object.
  ViewController* below = popup->presentingViewController();
  switch (c.leave) {
    case Leave::BottomButton: app.tapCentre(popup->bottomButton()); break;
    case Leave::CloseButton: app.tapCentre(popup->dismissButton()); break;
    case Leave::Background: app.screen().tap(popup->view(), QPoint(20, 40)); break;
  }
  // Covers both the popup's closing and, for the quiz button, the presentation that follows it.
  app.advance(1000);
  ViewController* now = topMost(app);
  EXPECT_EQ(qobject_cast<UpgradePromptViewController*>(now), nullptr) << "the popup stayed";
  if (c.opensQuiz) {
    EXPECT_NE(qobject_cast<QuestionViewController*>(now), nullptr);
    EXPECT_EQ(now->presentingViewController(), below) << "the quiz comes from the screen the popup covered";
  } else {
    EXPECT_EQ(now, below);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ThreeWaysOut, LevelUpLeaving,
    testing::Values(LeaveCase{"quiz_button", 100, Leave::BottomButton, true},
                    LeaveCase{"quiz_close_button", 100, Leave::CloseButton, false},
                    LeaveCase{"quiz_background", 100, Leave::Background, false},
                    LeaveCase{"notice_button", 99, Leave::BottomButton, false},
                    LeaveCase{"notice_background", 99, Leave::Background, false}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// At level 3 with 10 of 100 the popup is a notice. The first must come from the covering screen,
// not the root, and the second from the first.
TEST(LevelUpPopup, ComesOverWhateverIsPresentedAndEachNotificationBringsAnother) {
  ShellFixture app;
  ScopedLoginUser user(UserTypeEnumNormal, 3, 10, 100);
  auto* covering = new ViewController;
  app.root()->presentViewController(covering, false);
  app.advance(1000);

  UpgradePromptViewController* first = popupAfterUpgrade(app);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->presentingViewController(), covering);
  UpgradePromptViewController* second = popupAfterUpgrade(app);
  ASSERT_NE(second, nullptr);
  // Comparing addresses is meaningful because the first popup is still presented beneath the
  // second.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->presentingViewController(), first);
}

TEST(LevelUpPopup, Screenshots) {
  const struct {
    const char* file;
    qint64 level;
    qint64 exp;
  } cases[] = {{"level-up-notice", 5, 10}, {"level-up-quiz", 1, 100}};
  for (const auto& c : cases) {
    ShellFixture app;
    ScopedLoginUser user(UserTypeEnumNormal, c.level, c.exp, 100);
    ASSERT_NE(popupAfterUpgrade(app), nullptr) << c.file;
    const QString shot = app.screen().saveScreenshot(QString::fromLatin1(c.file));
    // QFileInfo reports size 0 for a missing file as well, so this catches both an unwritten and
    // an empty screenshot.
    EXPECT_GT(QFileInfo(shot).size(), 0) << c.file;
  }
}

}  // namespace
