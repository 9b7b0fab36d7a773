/*
 * Drives the about screen inside a running app shell, with taps and a clock the test moves by
 * hand. The fixture builds the shell before each test; a test then pushes the screen, taps a row,
 * advances the clock and looks at the navigation stack and at what is presented. The web page
 * belongs to the about screen and is made at its load, so a test that wants another one must
 * change the storyboard before the push.
 */
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "ShellFixture.h"

#include "App/Shell/AboutTableViewCell.h"
#include "App/Shell/AboutViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/VersionTableViewCell.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerBaseUrl.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Whether any pixel of `area` (in points) is darker than mid grey: drawn text.
bool hasTextIn(const QImage& picture, const QRect& area, qreal scale) {
  // QRect's right() and bottom() name the last point inside, hence the + 1. At scale 2 an area
  // from x 15, 70 wide, has right() 84 and is scanned from pixel 30 up to, not including, 170.
  for (int y = qRound(area.top() * scale); y < qRound((area.bottom() + 1) * scale); ++y) {
    for (int x = qRound(area.left() * scale); x < qRound((area.right() + 1) * scale); ++x) {
      if (qGray(picture.pixel(x, y)) < 128) return true;
    }
  }
  return false;
}

// The about screen pushed on the app's navigation stack, as the Me tab pushes it.
class AboutScreen : public ::testing::Test {
 protected:
  AboutViewController* pushAbout() {
    auto* about = qobject_cast<AboutViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("AboutActivity")));
    // ASSERT_NE needs a void function, so the failure is recorded here and null returned; callers
    // assert on the result before using it.
    EXPECT_NE(about, nullptr);
    if (!about) return nullptr;
    app->navigation()->pushViewController(about, true);
    // The push is animated; the clock has to move on before the screen is looked at or tapped.
    app->advance(500);
    return about;
  }

  // Taps the middle of a row of section 0 and leaves the clock alone; callers advance it to see
  // what the tap led to.
  void tapRow(AboutViewController* about, int row) {
    TableView* table = about->tableView();
    app->screen().tap(table, table->rectForRowAtIndexPath({0, row}).center().toPoint());
  }

  // Declared before the shell, so it is in place when the shell is built and outlives it.
  ScopedNoBrowser noBrowser;
  // Optional so that a test can tear the shell down and build it again under another device
  // profile.
  std::optional<ShellFixture> app{std::in_place};
};

TEST_F(AboutScreen, ShowsTheTitleTheAgreementRowAndTheVersionRow) {
  AboutViewController* about = pushAbout();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(app->navigation()->topViewController(), about);
  EXPECT_EQ(about->navigationItem()->title(), QStringLiteral("关于"));
  TableView* table = about->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 2);
  // The 44 points are used again below, where the second row's text is looked for 44 further down
  // than the first's.
  for (int row = 0; row < 2; ++row) EXPECT_EQ(table->rectForRowAtIndexPath({0, row}).height(), 44) << "row " << row;

  ASSERT_NE(about->aboutTableViewCell(), nullptr);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), about->aboutTableViewCell());
  EXPECT_EQ(about->aboutTableViewCell()->titleLable()->text(), QStringLiteral("用户协议"));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), about->versionTableViewCell());
  EXPECT_EQ(about->tableViewSectionForSectionIndexTitle(table, QStringLiteral("A"), 3), 3);

  app->advance(1000);
  const QImage picture(app->screen().saveScreenshot("about-screen"));
  ASSERT_FALSE(picture.isNull());
  const qreal scale = app->screen().window().devicePixelRatioF();
  EXPECT_EQ(picture.size(), QSize(375 * scale, 667 * scale));
  // The agreement's title on the left of the first row, the version on the right of the second,
  // and nothing in the middle of either.
  const int contentTop = NavigationBar::fullHeight();
  EXPECT_TRUE(hasTextIn(picture, QRect(15, contentTop + 10, 70, 24), scale));
  EXPECT_TRUE(hasTextIn(picture, QRect(15, contentTop + 44 + 10, 70, 24), scale));
  // From 5 to 82 points below the bar, so one area crosses both rows, which together end at 88.
  EXPECT_FALSE(hasTextIn(picture, QRect(150, contentTop + 5, 60, 78), scale));
}

// How high the content area is on screens of each height.
TEST_F(AboutScreen, ContentAreaHeightFollowsTheScreenHeight) {
  struct Case {
    int screenHeight;
    qreal contentHeight;
  };
  // 568 gives 504 and 667 gives 603, both 64 less than the screen, while 480 gives 600, more than
  // the screen itself. The short screen is therefore a case of its own, not the same subtraction.
  for (const Case& c : {Case{480, 600}, Case{568, 504}, Case{667, 603}}) {
    SCOPED_TRACE(c.screenHeight);
    EXPECT_EQ(AboutViewController::contentHeightForScreenHeight(c.screenHeight), c.contentHeight);
    // The fixture's shell was built under the former profile; it goes first, and the new one is
    // made once the phone's profile is set.
    app.reset();
    ScopedDeviceProfile phone(DeviceProfile(320, c.screenHeight, 20));
    app.emplace();
    AboutViewController* about = pushAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->m_viewHeightLayout()->constant(), c.contentHeight);
    EXPECT_EQ(about->tableView()->height(), qRound(c.contentHeight));
    // Ends the shell while its profile is still in force, as `phone` goes out of scope right
    // after.
    app.reset();
  }
  app.emplace();
}

TEST_F(AboutScreen, VersionRowOnlyDeselects) {
  AboutViewController* about = pushAbout();
  ASSERT_NE(about, nullptr);
  tapRow(about, 1);
  app->advance(500);
  EXPECT_FALSE(about->tableView()->indexPathForSelectedRow().has_value());
  EXPECT_EQ(about->presentedViewController(), nullptr);
  EXPECT_EQ(app->navigation()->topViewController(), about);
  EXPECT_EQ(app->screen().window().topMostViewController(), app->navigation()) << "nothing presented";
}

// The agreement row presents the one kept web page each time, on the agreement's address, and the
// page outlives its dismissal.
TEST_F(AboutScreen, AgreementRowPresentsTheKeptWebPageAgain) {
  AboutViewController* about = pushAbout();
  ASSERT_NE(about, nullptr);
  // A QPointer turns null when its object is deleted, which is how the loop sees whether the page
  // survived.
  QPointer<WebViewController> page = about->webViewController();
  ASSERT_NE(page, nullptr) << "the web page is made at load";
  EXPECT_EQ(page->presentingViewController(), nullptr);

  for (int tap = 1; tap <= 2; ++tap) {
    SCOPED_TRACE(tap);
    // A foreign address beforehand, so the checks below pass only if this very tap set the
    // agreement's address again.
    page->setWebURL(QStringLiteral("http://elsewhere.test/page"));
    tapRow(about, 0);
    app->advance(500);
    EXPECT_FALSE(about->tableView()->indexPathForSelectedRow().has_value());
    EXPECT_EQ(about->presentedViewController(), page.data());
    EXPECT_EQ(page->webURL(), AppLayerConstant::UserAgreementURL());
    EXPECT_EQ(page->webURL(), ServerBaseUrl() + QStringLiteral("/protocol"));
    page->dismissViewControllerAnimated(true);
    app->advance(500);
    // Runs what is still queued, so a deletion put off by the dismissal would have happened before
    // the page is checked.
    app->screen().clock().runPending();
    ASSERT_TRUE(page) << "the about screen keeps its web page";
    EXPECT_EQ(about->presentedViewController(), nullptr);
  }
  EXPECT_EQ(about->webViewController(), page.data());
}

TEST_F(AboutScreen, WithoutAWebPageTheAgreementRowLogsAndStays) {
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  // Must come before the push, since the about screen asks for its web page while loading.
  main.registerViewController(QStringLiteral("WebActivity"), [] { return static_cast<ViewController*>(nullptr); });
  LogCapture log;
  AboutViewController* about = pushAbout();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->webViewController(), nullptr);
  tapRow(about, 0);
  app->advance(500);
  EXPECT_EQ(about->presentedViewController(), nullptr);
  EXPECT_EQ(app->navigation()->topViewController(), about);
  // One line for load and tap together, as the capture starts before the push.
  EXPECT_EQ(log.lines.filter(QStringLiteral("user agreement")).size(), 1) << log.lines.join('\n').toStdString();
  // The storyboard is shared beyond this test, so the real web page is registered again.
  main.registerClass<WebViewController>(QStringLiteral("WebActivity"));
}

}  // namespace
