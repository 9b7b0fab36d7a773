// The Me tab in the running shell: the rows each kind of user sees with their titles and lines,
// the message centre's unread dot, where each tap leads (through the login gate or not), the
// logout sheet, reloads on "UserInfoUpdate", scrolling on short screens, and screenshots.

#include "ScopedLoginUser.h"
#include "ShellFixture.h"
#include "support/FakeWebView/ScopedNoBrowser.h"

#include "App/Account/LineTypeTableViewCell.h"
#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginTableViewCell.h"
#include "App/Account/LogoutTableViewCell.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Account/MineViewController.h"
#include "App/Account/NameplateViewController.h"
#include "App/Account/NoneLineTypeTableViewCell.h"
#include "App/Account/QuestionViewController.h"
#include "App/Account/UserBasicInfoTableViewCell.h"
#include "App/Shell/AboutViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/FakeImageLoader.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPointer>

#include <optional>

namespace {

// Whether `screen` is what the storyboard makes for `identifier` (a placeholder is titled with it).
testing::AssertionResult isScreenOf(ViewController* screen, const char* identifier) {
  // Checked first, because the class name is read from the screen further down. A tap that opened
  // nothing fails here with a message instead of a crash.
  if (!screen) return testing::AssertionFailure() << "no screen opened";
  // A second instance is made from the storyboard only to learn its class. It is not shown, and
  // the unique_ptr frees it on return.
  std::unique_ptr<ViewController> made(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(
          QString::fromLatin1(identifier)));
  if (!made) return testing::AssertionFailure() << identifier << " is not registered";
  const QLatin1String className(screen->metaObject()->className());
  if (className != QLatin1String(made->metaObject()->className()))
    return testing::AssertionFailure() << "opened a " << screen->metaObject()->className();
  // Placeholders share the class ViewController, so for them the class check above proves nothing.
  // Two screens that are not built yet differ only in their titles, so the title has to match the
  // identifier as well.
  if (className == QLatin1String("ViewController") && screen->title() != QLatin1String(identifier))
    return testing::AssertionFailure() << "opened the placeholder " << screen->title().toStdString();
  return testing::AssertionSuccess();
}

// What a row shows: a title for a menu row, or the kind of the other rows.
QString rowText(TableViewCell* cell) {
  // qobject_cast gives null for a null cell too, so a missing cell falls through to "[?]" and
  // shows up as a wrong entry in the compared list rather than a crash.
  if (auto* menu = qobject_cast<MineMenuTableViewCell*>(cell)) return menu->titleLabel()->text();
  if (qobject_cast<LoginTableViewCell*>(cell)) return QStringLiteral("[login]");
  if (qobject_cast<UserBasicInfoTableViewCell*>(cell)) return QStringLiteral("[header]");
  if (qobject_cast<LogoutTableViewCell*>(cell)) return QStringLiteral("[logout]");
  return QStringLiteral("[?]");
}

// The shell on the Me tab, with picture loads held by the test and the web page without a browser.
class MeTab : public testing::Test {
 protected:
  // The order matters: the fake loader is registered before the shell is built, so pictures the
  // shell asks for while starting already go to it. Tab 3 is the Me tab. The login gate test also
  // calls this by hand to get a fresh shell.
  void SetUp() override {
    ImageLoaderRegistry::setDefault(loader);
    app.emplace();
    app->tapTab(3);
    app->advance(500);
    mine = app->root()->mineViewController();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(mine->tableView(), nullptr);
  }
  // The login record, the heartbeat counts and the default loader are process-wide and would leak
  // into the next test. The shell goes first, so that clearing them does not reload a tab that is
  // being taken apart.
  void TearDown() override {
    app.reset();
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    HeartbeatManage::sharedInstance().setNewMessageNumber(0);
    HeartbeatManage::sharedInstance().setNewNoticeNumber(0);
    ImageLoaderRegistry::setDefault(nullptr);
  }

  TableView* table() const { return mine->tableView(); }
  TableViewCell* cellAt(int row) const { return table()->cellForRowAtIndexPath({0, row}); }
  // The view model's list and the table use the same order, so a type's index in the list is its
  // row. A type that the current user does not see gives -1.
  int rowOf(MineCellTypeEnum type) const { return int(mine->viewModel()->cellTypes().indexOf(type)); }
  // Gives null when the row holds a cell that is no menu cell, such as the header or the logout
  // row.
  MineMenuTableViewCell* menuCell(MineCellTypeEnum type) const {
    return qobject_cast<MineMenuTableViewCell*>(cellAt(rowOf(type)));
  }
  QStringList rowTexts() const {
    QStringList texts;
    for (int row = 0; row < table()->numberOfRowsInSection(0); ++row) texts << rowText(cellAt(row));
    return texts;
  }
  // Taps the middle of the row through the screen rather than calling the table's delegate, so
  // whatever lies on top gets the tap. The long advance lets the transition finish before the
  // caller looks at what opened. A failed assertion here leaves only this helper; the calling test
  // goes on.
  void tapRow(MineCellTypeEnum type) {
    const int row = rowOf(type);
    ASSERT_GE(row, 0) << "no row " << int(type);
    app->screen().tap(table(), table()->rectForRowAtIndexPath({0, row}).center().toPoint());
    app->advance(1000);
  }
  // Passing nullptr means nobody is logged in. It needs no shell, so a test can set the user
  // before building one.
  static void logIn(std::shared_ptr<LoginNetRespondBean> user) {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(std::move(user));
  }

  // Held by the fixture as well as the registry, so a test can answer the loads itself, and one
  // loader serves every shell a test builds.
  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
  ScopedNoBrowser noBrowser;
  // Optional, so that the shell is built after the loader is registered and can be destroyed and
  // rebuilt within one test.
  std::optional<ShellFixture> app;
  // Borrowed from the shell: it dangles after app.reset() until SetUp() fetches it again.
  MineViewController* mine = nullptr;
};

// One shell goes through the users in turn without a restart, so this also checks that a change of
// login swaps the rows in a tab that is already open.
TEST_F(MeTab, EachKindOfUserSeesItsRowsWithTheirTitlesHeightsAndLines) {
  // Also what a user with an incomplete profile sees: being logged in with type 1 does not change
  // the rows.
  const QStringList guest = {"[login]", "消息中心", "我的关注", "意见反馈", "关于", "穆星遥攻略"};
  const struct {
    const char* name;
    // No value stands for nobody logged in; otherwise it is the user type given to the record.
    std::optional<int> type;
    qint64 level, exp, limit;
    QStringList rows;
    // One height per entry of rows, in the same order. The cases pin where the extra row comes in:
    // at level 1, 99 of 100 experience gives none, 100 of 100 adds the quiz under the header, and
    // at level 2 the nameplate takes that place.
    QList<qreal> heights;
  } cases[] = {
      {"nobody", std::nullopt, 0, 0, 0, guest, {102, 45, 55, 45, 45, 45}},
      {"profile incomplete", 1, 3, 0, 100, guest, {102, 45, 55, 45, 45, 45}},
      {"level 1 short of the limit", 2, 1, 99, 100,
       {"[header]", "消息中心", "我的关注", "意见反馈", "关于", "穆星遥攻略", "邀请澜星", "[logout]"},
       {138, 45, 55, 45, 45, 45, 45, 55}},
      {"level 1 at the limit", 2, 1, 100, 100,
       {"[header]", "继续答题", "消息中心", "我的关注", "意见反馈", "关于", "穆星遥攻略", "邀请澜星", "[logout]"},
       {138, 45, 45, 55, 45, 45, 45, 45, 55}},
      {"level 2", 2, 2, 0, 100,
       {"[header]", "专属铭牌", "消息中心", "我的关注", "意见反馈", "关于", "穆星遥攻略", "邀请澜星", "[logout]"},
       {138, 45, 45, 55, 45, 45, 45, 45, 55}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Level, experience and limit are ignored when there is no type, which is why the first case
    // has zeros there.
    logIn(c.type ? ScopedLoginUser::record(*c.type, c.level, c.exp, c.limit) : nullptr);
    app->advance(100);
    EXPECT_EQ(rowTexts(), c.rows);
    QList<qreal> heights;
    for (int row = 0; row < table()->numberOfRowsInSection(0); ++row)
      heights << table()->rectForRowAtIndexPath({0, row}).height();
    EXPECT_EQ(heights, c.heights);

    // The last menu row draws no line. In the guest list that is the guide; for a signed-in user
    // the invitation follows the guide, so the guide shows its line and the invitation hides its
    // own.
    const bool guestRows = !c.type || *c.type == 1;
    EXPECT_EQ(menuCell(MineCellTypeEnumGuide)->lineView()->isHidden(), guestRows) << "the guide's line";
    EXPECT_FALSE(menuCell(MineCellTypeEnumMessage)->lineView()->isHidden());
    EXPECT_FALSE(menuCell(MineCellTypeEnumAbout)->lineView()->isHidden());
    // The followed topics use a cell class of their own, and their row is 55 high where the other
    // menu rows are 45.
    EXPECT_TRUE(qobject_cast<LineTypeTableViewCell*>(menuCell(MineCellTypeEnumFollowed)));
    // The guest list has no invitation row, so looking up its cell would start from index -1.
    if (!guestRows) {
      EXPECT_TRUE(menuCell(MineCellTypeEnumInvite)->lineView()->isHidden()) << "the invitation's line";
      EXPECT_EQ(menuCell(MineCellTypeEnumInvite)->iconImage()->image().size(), QSize(44, 44));
    }
  }
}

// The dot needs a logged-in user and at least one count above zero. Notices alone (1, 0) or
// messages alone (0, 3) are enough, -1 counts as nothing unread, and a guest with 4 and 4 still
// sees no dot.
TEST_F(MeTab, TheMessageCentreShowsItsDotForUnreadCountsOfALoggedInUser) {
  const struct {
    bool loggedIn;
    qint64 notices, messages;
    bool dot;
  } cases[] = {
      {true, 0, 0, false},  {true, 1, 0, true},   {true, 0, 3, true},  {true, 2, 5, true},
      {true, -1, 0, false}, {false, 4, 4, false}, {false, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "logged in " << c.loggedIn << ", notices " << c.notices << ", messages "
                                    << c.messages);
    // The counts live outside the login and carry over from one case to the next, so each case
    // sets both of them again after changing the user.
    logIn(c.loggedIn ? ScopedLoginUser::record(2, 3, 0, 100) : nullptr);
    // Each count the heartbeat sets reloads the tab at once.
    HeartbeatManage::sharedInstance().setNewNoticeNumber(c.notices);
    HeartbeatManage::sharedInstance().setNewMessageNumber(c.messages);
    // Looked up after the last reload in each case, so that no cell from an earlier reload is
    // read.
    MineMenuTableViewCell* message = menuCell(MineCellTypeEnumMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->showUnreadMessageSign(), c.dot);
    EXPECT_EQ(message->messageImageView()->isHidden(), !c.dot);
    // No other row ever shows the dot.
    EXPECT_FALSE(menuCell(MineCellTypeEnumFollowed)->showUnreadMessageSign());
    EXPECT_FALSE(menuCell(MineCellTypeEnumAbout)->showUnreadMessageSign());
  }
}

// Where a tap on a row leads.
enum class Lands { LoginGuide, ProfileCompletion, Pushed, Presented };

// Each case checks both ways a screen can open: the expected one must hold the right screen and
// the other must have stayed unused. The login guide is presented, while profile completion is
// pushed.
TEST_F(MeTab, GatedRowsGoThroughTheLoginGateAndTheOthersOpenStraightAway) {
  const struct {
    const char* name;
    std::optional<int> type;
    qint64 level, exp;
    MineCellTypeEnum row;
    Lands lands;
    // Null for the two gate outcomes, which are checked by class instead.
    const char* screen;  // the storyboard identifier of what opens
  } cases[] = {
      {"guest taps the message centre", std::nullopt, 0, 0, MineCellTypeEnumMessage, Lands::LoginGuide, nullptr},
      {"guest taps the login row", std::nullopt, 0, 0, MineCellTypeEnumLogin, Lands::LoginGuide, nullptr},
      {"guest taps the feedback row", std::nullopt, 0, 0, MineCellTypeEnumFeedback, Lands::LoginGuide, nullptr},
      {"incomplete profile taps the message centre", 1, 0, 0, MineCellTypeEnumMessage, Lands::ProfileCompletion,
       nullptr},
      {"incomplete profile taps the followed topics", 1, 0, 0, MineCellTypeEnumFollowed, Lands::ProfileCompletion,
       nullptr},
      {"user taps the message centre", 2, 3, 0, MineCellTypeEnumMessage, Lands::Pushed, "MessageActivity"},
      {"user taps the followed topics", 2, 3, 0, MineCellTypeEnumFollowed, Lands::Pushed, "TopicFollowedListActivity"},
      {"user taps the feedback row", 2, 3, 0, MineCellTypeEnumFeedback, Lands::Pushed, "FeedbackActivity"},
      {"user taps the header", 2, 3, 0, MineCellTypeEnumUserBasicInfo, Lands::Pushed, "CreditsSpecificationActivity"},
      {"user taps the quiz", 2, 1, 100, MineCellTypeEnumQuestion, Lands::Presented, "QuestionActivity"},
      {"user taps the nameplate", 2, 2, 0, MineCellTypeEnumNameplate, Lands::Presented, "NameplateActivity"},
      {"guest taps about", std::nullopt, 0, 0, MineCellTypeEnumAbout, Lands::Pushed, "AboutActivity"},
      {"guest taps the guide", std::nullopt, 0, 0, MineCellTypeEnumGuide, Lands::Presented, "WebActivity"},
      {"incomplete profile taps the guide", 1, 0, 0, MineCellTypeEnumGuide, Lands::Presented, "WebActivity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case leaves its screen open, so the next needs a new shell. The old one goes before the
    // user changes, and SetUp() then starts the shell with that user already logged in, unlike the
    // tests that log in while the tab is showing.
    app.reset();
    logIn(c.type ? ScopedLoginUser::record(*c.type, c.level, c.exp, 100) : nullptr);
    SetUp();
    tapRow(c.row);
    // With nothing presented, the topmost controller is the navigation controller itself, and that
    // counts as no presented screen.
    ViewController* presented = topMost(*app) == app->navigation() ? nullptr : topMost(*app);
    // In the same way, the tab root on top of the stack means that nothing was pushed.
    ViewController* pushed = app->navigation()->topViewController() == app->root()
                                 ? nullptr
                                 : app->navigation()->topViewController();
    switch (c.lands) {
      case Lands::LoginGuide:
        EXPECT_NE(qobject_cast<LoginGuideViewController*>(presented), nullptr);
        EXPECT_EQ(pushed, nullptr);
        break;
      case Lands::ProfileCompletion:
        EXPECT_NE(qobject_cast<MineModifyViewController*>(pushed), nullptr);
        EXPECT_EQ(presented, nullptr);
        break;
      case Lands::Pushed:
        ASSERT_NE(pushed, nullptr);
        EXPECT_EQ(presented, nullptr);
        EXPECT_TRUE(isScreenOf(pushed, c.screen));
        break;
      case Lands::Presented:
        ASSERT_NE(presented, nullptr);
        EXPECT_EQ(pushed, nullptr);
        EXPECT_TRUE(isScreenOf(presented, c.screen));
        break;
    }
  }
}

// The QPointer turns null if the screen is destroyed, so the test notices a pop that deletes it.
// The second round then has to push the very same object.
TEST_F(MeTab, AboutIsOneScreenPushedAgainOnEveryTap) {
  QPointer<AboutViewController> about = mine->aboutViewController();
  ASSERT_NE(about, nullptr);
  for (int i = 0; i < 2; ++i) {
    tapRow(MineCellTypeEnumAbout);
    EXPECT_EQ(app->navigation()->topViewController(), about.data());
    // Popped without animation, then given time, so that a deletion put off until later would have
    // happened before the pointer is checked.
    app->navigation()->popViewControllerAnimated(false);
    app->advance(500);
    ASSERT_FALSE(about.isNull()) << "the tab keeps its about screen";
  }
}

TEST_F(MeTab, WebRowsOpenTheGuideAndTheUsersInvitationPage) {
  tapRow(MineCellTypeEnumGuide);
  auto* guide = qobject_cast<WebViewController*>(topMost(*app));
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->webURL(), AppLayerConstant::GuideURL());
  // The page covers the tab and has to be gone before the next row can be tapped.
  guide->dismissViewControllerAnimated(false);
  app->advance(500);

  // The invitation row exists only for a signed-in user, whereas the guide above opened for a
  // guest.
  logIn(ScopedLoginUser::record(2, 3, 0, 100));
  tapRow(MineCellTypeEnumInvite);
  auto* invite = qobject_cast<WebViewController*>(topMost(*app));
  ASSERT_NE(invite, nullptr);
  EXPECT_EQ(invite->webURL(), AppLayerConstant::InviteWithUserId(QStringLiteral("10086")));
  // Compares with a literal as well, because the check above builds its expected value with a
  // helper and would pass whatever that helper returned. The record's user id, 10086, has to end
  // up in the address.
  EXPECT_TRUE(invite->webURL().endsWith(QStringLiteral("/invite/#/?id=10086"))) << invite->webURL().toStdString();
  EXPECT_EQ(invite->navigationItemTitle(), QStringLiteral("邀请澜星一同玩耍"));
}

// The avatar lies inside the header row but has a tap of its own: the rest of the header leads to
// the coin ledger, the picture to profile editing.
TEST_F(MeTab, TheAvatarOpensProfileEditing) {
  logIn(ScopedLoginUser::record(2, 3, 0, 100));
  app->advance(100);
  UserBasicInfoTableViewCell* header = mine->userBasicInfoCell();
  ASSERT_NE(header, nullptr);
  app->tapCentre(header->avatarImageView());
  app->advance(1000);
  EXPECT_NE(qobject_cast<MineModifyViewController*>(app->navigation()->topViewController()), nullptr);
}

// Goes through the sheet twice. Cancelling has to leave both the login and the logout row in
// place, so that the second round can start from the same row.
TEST_F(MeTab, LogoutAsksFirstAndOnlyTheDestructiveButtonLogsOut) {
  logIn(ScopedLoginUser::record(2, 2, 0, 100));
  app->advance(100);
  tapRow(MineCellTypeEnumLogout);
  ActionSheet* sheet = mine->logoutSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->title(), QStringLiteral("确认要退出当前账号吗?"));
  ASSERT_EQ(sheet->numberOfButtons(), 2);
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), QStringLiteral("退出"));
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
  app->screen().saveScreenshot("me-tab-logout-sheet");

  app->tapCentre(sheet->buttonAtIndex(sheet->cancelButtonIndex()));
  app->advance(1000);
  EXPECT_TRUE(LoginManager::sharedInstance().isHasLoginUser());
  EXPECT_EQ(rowTexts().last(), QStringLiteral("[logout]"));

  tapRow(MineCellTypeEnumLogout);
  // Fetched again, since the sheet from the first round was closed by its cancel button.
  sheet = mine->logoutSheet();
  ASSERT_NE(sheet, nullptr);
  app->tapCentre(sheet->buttonAtIndex(sheet->destructiveButtonIndex()));
  app->advance(1000);
  EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
  // Logging out brings back the full guest list at once, the login row included.
  EXPECT_EQ(rowTexts(), (QStringList{"[login]", "消息中心", "我的关注", "意见反馈", "关于", "穆星遥攻略"}));
}

// The sheet lies over the whole window: the navigation bar is dimmed with the rest, the tab bar
// lies under the sheet's panel, and a tap there only cancels the sheet.
TEST_F(MeTab, TheLogoutSheetCoversAndBlocksTheWholeWindowTabBarIncluded) {
  logIn(ScopedLoginUser::record(2, 2, 0, 100));
  app->advance(100);
  Window& window = app->screen().window();
  // A point of the navigation bar, left of its title.
  const QPoint barPoint(10, DeviceProfile::current().statusBarHeight() + 10);
  // Window pictures have two pixels per point, so a point is doubled to find its pixel: with a 20
  // point status bar, (10, 30) is read at (20, 60). The gray value has to be taken before the
  // sheet opens.
  const int barGrayBefore = qGray(window.grab().toImage().pixel(barPoint * 2));

  tapRow(MineCellTypeEnumLogout);
  ActionSheet* sheet = mine->logoutSheet();
  ASSERT_NE(sheet, nullptr);
  // The sheet's origin is mapped into the window, so this compares position as well as size.
  EXPECT_EQ(QRect(sheet->mapTo(&window, QPoint(0, 0)), sheet->size()), window.rect());
  const QImage picture(app->screen().saveScreenshot("me-tab-logout-sheet-whole-window"));
  ASSERT_FALSE(picture.isNull());
  // A margin of 20 gray levels, so that a tiny difference in rendering does not pass for dimming.
  EXPECT_LT(qGray(picture.pixel(barPoint * 2)), barGrayBefore - 20) << "the navigation bar is dimmed";
  TabBar* bar = app->root()->tabBarController()->tabBar();
  for (int tab = 0; tab < 4; ++tab) {
    // childAt returns the deepest widget at the point, which may be a part of the sheet, so the
    // sheet's descendants count too.
    QWidget* hit = window.childAt(bar->mapTo(&window, bar->tabRect(tab).center()));
    EXPECT_TRUE(hit && (hit == sheet || sheet->isAncestorOf(hit))) << "tab " << tab << " lies under the sheet";
  }

  // Turns null when the sheet is destroyed, which is how the test sees that the tap closed it.
  QPointer<ActionSheet> guard(sheet);
  // Aimed at the first tab, but the sheet lies over it and takes the tap: tab 3 stays selected,
  // the sheet goes and the user stays logged in.
  app->tapTab(0);
  app->advance(1000);
  EXPECT_EQ(app->root()->tabBarController()->selectedIndex(), 3) << "the tab bar takes no tap under the sheet";
  EXPECT_TRUE(guard.isNull()) << "the tap cancelled the sheet";
  EXPECT_TRUE(LoginManager::sharedInstance().isHasLoginUser());
}

// No time passes between a change and its check, so the tab has to reload within the call itself.
TEST_F(MeTab, UserInfoUpdateAndARaisedLevelShowWithoutLeavingTheTab) {
  // Kept here so that the test can change the very record the login manager was given.
  auto user = ScopedLoginUser::record(2, 1, 100, 100);
  logIn(user);
  app->advance(100);
  ASSERT_EQ(rowTexts().at(1), QStringLiteral("继续答题"));
  // The record's numbers changed in place: "UserInfoUpdate" shows them.
  user->setIntegral(777);
  NotificationCenter::defaultCenter().postNotification(notificationNameForEnum(NotificationNameEnumUserInfoUpdate));
  EXPECT_EQ(mine->userBasicInfoCell()->integralLable()->text(), QStringLiteral("777"));
  // The quiz passed: the refreshed record puts the nameplate where the quiz was.
  logIn(ScopedLoginUser::record(2, 2, 0, 300));
  EXPECT_EQ(rowTexts().at(1), QStringLiteral("专属铭牌"));
  EXPECT_EQ(mine->userBasicInfoCell()->levelLable()->text(), QStringLiteral("2"));
}

// Needs no shell: the controller stands alone under a made-up device. The pair 567 and 568 pins
// the border, with 568 itself not scrolling.
TEST(MeTabScrolling, ScrollsOnlyOnScreensShorterThan568Points) {
  const struct {
    int height;
    bool scrolls;
  } cases[] = {{480, true}, {567, true}, {568, false}, {667, false}};
  for (const auto& c : cases) {
    // Has to be in force before the controller builds its view, and is declared first so that it
    // outlasts the controller.
    ScopedDeviceProfile profile(DeviceProfile(320, c.height, 20));
    MineViewController mine;
    // Called for its effect: it makes the view, and the table with it, before the table is read.
    mine.view();
    EXPECT_EQ(mine.tableView()->isScrollEnabled(), c.scrolls) << c.height;
  }
}

// A simple portrait that needs no file: a round head over a wide ellipse. The ellipse reaches from
// 88 down to 168 in a picture 132 high, so its lower part is cut off and it reads as shoulders.
QImage avatarPicture(const QColor& ground, const QColor& face) {
  QImage image(132, 132, QImage::Format_ARGB32_Premultiplied);
  image.fill(ground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawEllipse(QPointF(66, 54), 26, 26);
  p.drawEllipse(QRectF(20, 88, 92, 80));
  return image;
}

// A pixel of the window's screenshot at a point.
QColor pixelAt(const QImage& shot, QPoint point) { return shot.pixelColor(point * 2); }

TEST_F(MeTab, ScreenshotsOfAGuestAUserAndTheStar) {
  QImage shot(app->screen().saveScreenshot("me-tab-guest"));
  ASSERT_FALSE(shot.isNull());
  // Twice the 375 by 667 points of the window.
  EXPECT_EQ(shot.size(), QSize(750, 1334));

  auto fan = ScopedLoginUser::record(2, 3, 150, 600);
  fan->setNickname(QStringLiteral("星光灿烂"));
  fan->setUserIcon(QStringLiteral("http://img.example.test/fan.png"));
  fan->setIntegral(120);
  fan->setCredit(42);
  // The record is filled in before it is handed over, so the reload at login already finds the
  // name, the picture address and the numbers.
  logIn(fan);
  HeartbeatManage::sharedInstance().setNewMessageNumber(2);
  // Guards the index below, since size() - 1 makes no sense for an empty list. The newest load is
  // taken to be the avatar's.
  ASSERT_FALSE(loader->loads.empty());
  loader->answer(loader->loads.size() - 1, avatarPicture(QColor(0xFF, 0xD6, 0xE0), QColor(0xFF, 0x6F, 0x8E)));
  app->advance(100);
  shot = QImage(app->screen().saveScreenshot("me-tab-user"));
  // The fill's gradient starts at its left end, under the header's avatar column.
  UserBasicInfoTableViewCell* header = mine->userBasicInfoCell();
  ASSERT_NE(header, nullptr);
  // One point in from the left end. With 150 of 600 experience a quarter of the bar is filled, so
  // this point lies well inside the fill.
  const QPoint fillStart = header->exProgressView()->mapTo(&app->screen().window(), QPoint(1, 3));
  const QColor fill = pixelAt(shot, fillStart);
  // The gradient has already moved a little at this point, so each channel may be off by 12: red,
  // 0x6B or 107, may lie between 95 and 119.
  EXPECT_NEAR(fill.red(), 0x6B, 12);
  EXPECT_NEAR(fill.green(), 0xD0, 12);
  EXPECT_NEAR(fill.blue(), 0xFC, 12);
  MineMenuTableViewCell* message = menuCell(MineCellTypeEnumMessage);
  // Inside the dot and away from its edge, where smoothing would mix colours, because the next
  // check wants the exact colour.
  const QPoint dot = message->messageImageView()->mapTo(&app->screen().window(), QPoint(4, 4));
  EXPECT_EQ(pixelAt(shot, dot), QColor(0xFF, 0x4B, 0x4B)) << "the unread dot";

  auto star = ScopedLoginUser::record(2, 8, 99999, 99999);
  // It is the user id that makes this the star. The level 3 fan above got an ordinary header, and
  // the last check expects the star's own title picture.
  star->setUserId(AppLayerConstant::STAR_ID_OF_MXY());
  star->setNickname(QStringLiteral("穆星遥"));
  star->setUserIcon(QStringLiteral("http://img.example.test/star.png"));
  star->setIntegral(9999);
  star->setCredit(9999);
  logIn(star);
  // Clears the count left by the fan, so the star's screenshot shows no dot.
  HeartbeatManage::sharedInstance().setNewMessageNumber(0);
  loader->answer(loader->loads.size() - 1, avatarPicture(QColor(0xD6, 0xEF, 0xFF), QColor(0x42, 0xB8, 0xFF)));
  app->advance(100);
  app->screen().saveScreenshot("me-tab-star");
  EXPECT_EQ(mine->userBasicInfoCell()->honoraryTitleImageName(), QStringLiteral("honorary_icon_of_star.png"));
}

}  // namespace
