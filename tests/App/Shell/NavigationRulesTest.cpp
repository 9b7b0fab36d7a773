/*
 * Checks in a running shell when a screen can be left and how the navigation bar is painted. One
 * answer, isRootViewController(), has to agree with the back arrow, the edge swipe and the Esc
 * key, and a table of screens is pushed one by one to prove it. Further tests cover the lock
 * during a pop, the swipe during a push and its ranking among other gestures. The bar tests work
 * on one shared style object that outlives each shell, so they depend on which bar it holds at the
 * time.
 */
#include "ShellFixture.h"

#include "App/Shell/NMStatusBarAndNavigationBarStyle.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/ScreenEdgePanGestureRecognizer.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

// Adds nothing of its own: it shows that the root rule for navigation controllers holds for
// derived classes too.
class OwnNavigationController : public NavigationController {};

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores. make builds a new screen on each call, inside the test, when a shell already
// exists.
struct RootCase {
  const char* name;
  std::function<ViewController*()> make;
  bool isRoot;
};

// GoogleTest finds this by its argument's namespace and prints the name in failures instead of the
// struct's raw bytes.
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

ViewController* fromStoryboard(const char* identifier) {
  return Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QString::fromUtf8(identifier));
}

class BackButton : public testing::TestWithParam<RootCase> {};

// Pushed on the app's navigation controller, only a screen that is no root shows the back arrow,
// and only there may the edge swipe begin.
TEST_P(BackButton, OnlyOnNonRootScreens) {
  const RootCase& c = GetParam();
  ShellFixture app;
  ViewController* screen = c.make();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->isRootViewController(), c.isRoot);
  app.navigation()->pushViewController(screen, true);
  app.advance(1000);

  // Read after the push has finished. The size is asserted before first() is used, as first() on
  // an empty list is not allowed.
  const QList<BarButtonItem*> left = screen->navigationItem()->leftBarButtonItems();
  if (c.isRoot) {
    EXPECT_TRUE(left.isEmpty());
  } else {
    ASSERT_EQ(left.size(), 1);
    ASSERT_NE(left.first()->view(), nullptr);
    EXPECT_TRUE(left.first()->view()->isVisible());
  }
  ScreenEdgePanGestureRecognizer* swipe = app.navigation()->interactivePopGestureRecognizer();
  // The swipe asks its delegate whether it may begin, so the delegate has to be the screen on top
  // and not the one below it.
  EXPECT_EQ(swipe->delegate(), screen);
  EXPECT_EQ(screen->gestureRecognizerShouldBegin(swipe), !c.isRoot);

  // Esc goes back exactly where the swipe may.
  EXPECT_EQ(app.screen().window().goBackFromTopScreen(), !c.isRoot);
  // Lets the pop finish before the stack is counted. A root screen stays, leaving two controllers;
  // any other is popped, leaving the tab root alone.
  app.advance(1000);
  EXPECT_EQ(app.navigation()->viewControllers().size(), c.isRoot ? 2 : 1);
}

// Each entry runs as a test of its own, named after its last part, for example topic_form, so a
// failure points to the screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackButton,
    testing::Values(RootCase{"plain", [] { return new ViewController; }, false},
                    RootCase{"topic_form", [] { return fromStoryboard("TopicCreatedActivity"); }, false},
                    RootCase{"images_page", [] { return fromStoryboard("ImageActivity"); }, true},
                    // Its loading overlay is a child controller that lays out after it.
                    RootCase{"list_with_overlay", [] { return fromStoryboard("TopicFollowedListActivity"); }, false},
                    RootCase{"headline", [] { return fromStoryboard("HeadlineActivity"); }, true},
                    RootCase{"dynamic", [] { return fromStoryboard("DynamicActivity"); }, true},
                    RootCase{"hot_topics", [] { return fromStoryboard("TopicHotListActivity"); }, true},
                    RootCase{"fans", [] { return fromStoryboard("FansActivity"); }, true},
                    RootCase{"me", [] { return fromStoryboard("MineActivity"); }, true},
                    RootCase{"welfare", [] { return fromStoryboard("WelfareActivity"); }, true},
                    RootCase{"a_subclass_of_navigation_controller", [] { return new OwnNavigationController; }, true}),
    [](const testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

TEST(NavigationRules, TheTabRootAndItsTabsShowNoBackArrow) {
  ShellFixture app;
  EXPECT_TRUE(app.root()->navigationItem()->leftBarButtonItems().isEmpty());
  EXPECT_EQ(app.navigation()->navigationBar()->backButton()->isVisible(), false);
  EXPECT_TRUE(app.root()->isRootViewController());
  EXPECT_TRUE(app.root()->tabBarController()->isRootViewController());
  EXPECT_TRUE(app.home()->isRootViewController());
  EXPECT_TRUE(app.community()->isRootViewController());
}

TEST(NavigationRules, TheBackArrowLocksTheScreenAndPopsItAndTheScreenBelowTakesTouchesAgain) {
  ShellFixture app;
  // Guarded, because the pop may delete the screen while the test still holds its pointer.
  QPointer<ViewController> pushed = new ViewController;
  pushed->setTitle(QStringLiteral("详情"));
  app.navigation()->pushViewController(pushed, true);
  app.advance(1000);
  app.screen().saveScreenshot(QStringLiteral("pushed-screen"));
  // Switched off by hand, so that finding it on again at the end proves the pop did it and not the
  // default.
  View::setUserInteractionEnabled(app.root()->view(), false);

  app.tapCentre(pushed->navigationItem()->leftBarButtonItem()->view());
  // Checked before any time passes: the screen is locked from the tap on, so further taps on it
  // during the animation do nothing.
  EXPECT_FALSE(View::isUserInteractionEnabled(pushed->view()));
  app.advance(1000);
  EXPECT_EQ(app.navigation()->topViewController(), app.root());
  EXPECT_TRUE(View::isUserInteractionEnabled(app.root()->view()));
  EXPECT_EQ(app.navigation()->navigationBar()->titleColor(), QColor(Qt::white));
}

TEST(NavigationRules, TheEdgeSwipeIsOffWhileAPushAnimates) {
  ShellFixture app;
  ScreenEdgePanGestureRecognizer* swipe = app.navigation()->interactivePopGestureRecognizer();
  app.navigation()->pushViewController(new ViewController, true);
  // Read before the clock moves, while the push is still under way.
  EXPECT_FALSE(swipe->isEnabled());
  app.advance(1000);
  EXPECT_TRUE(swipe->isEnabled());
}

// The order of the arguments matters: the recognizer asked about comes first, the other one
// second. Running together depends on the second being an edge pan, so (pan, edge) is allowed and
// (edge, pan) is not. In that refused pair the plain pan has to wait until the edge swipe fails.
TEST(NavigationRules, TheEdgeSwipeRunsWithOtherEdgePansAndOthersWaitForIt) {
  ShellFixture app;
  ViewController* screen = app.root();
  PanGestureRecognizer pan;
  ScreenEdgePanGestureRecognizer edge;
  EXPECT_TRUE(screen->gestureRecognizerShouldRecognizeSimultaneouslyWith(&pan, &edge));
  EXPECT_TRUE(screen->gestureRecognizerShouldRecognizeSimultaneouslyWith(&edge, &edge));
  EXPECT_FALSE(screen->gestureRecognizerShouldRecognizeSimultaneouslyWith(&edge, &pan));
  EXPECT_TRUE(screen->gestureRecognizerShouldBeRequiredToFailBy(&edge, &pan));
  EXPECT_FALSE(screen->gestureRecognizerShouldBeRequiredToFailBy(&pan, &edge));
}

// ---- the bar's style and its status strip ----

TEST(BarStyle, TheTabRootPaintsTheRootBarAndLaysOneStripOverItsTop) {
  ShellFixture app;
  NMStatusBarAndNavigationBarStyle& style = NMStatusBarAndNavigationBarStyle::sharedInstance();
  NavigationBar* bar = app.navigation()->navigationBar();
  EXPECT_EQ(style.navigationBar(), bar);
  EXPECT_EQ(bar->barTintColor(), QColor(0x52, 0xBF, 0xFF));
  // An image that is set but empty differs from none set at all, so both has_value() and isNull()
  // are checked.
  ASSERT_TRUE(bar->shadowImage().has_value());
  EXPECT_TRUE(bar->shadowImage()->isNull());
  EXPECT_FALSE(bar->backgroundImage().isNull());

  QWidget* strip = style.statusBarView();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->parentWidget(), bar);
  EXPECT_EQ(strip->geometry(), QRect(0, 0, 375, 20));
  style.setStatusBarAndNavigationBarCustomStyle();
  EXPECT_EQ(style.statusBarView(), strip);  // a second call makes no second strip
  EXPECT_EQ(bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).count(strip), 1);

  // Resetting drops the strip but not the colours, and styling again afterwards has to put a strip
  // back on the same bar.
  style.resetStatusBarAndNavigationBarStyle();
  EXPECT_EQ(style.statusBarView(), nullptr);
  EXPECT_EQ(bar->barTintColor(), QColor(0x52, 0xBF, 0xFF));  // the bar keeps its colours
  style.setStatusBarAndNavigationBarCustomStyle();
  ASSERT_NE(style.statusBarView(), nullptr);
  EXPECT_EQ(style.statusBarView()->parentWidget(), bar);
}

TEST(BarStyle, WithoutABarItOnlySaysSo) {
  NMStatusBarAndNavigationBarStyle& style = NMStatusBarAndNavigationBarStyle::sharedInstance();
  // The style object is shared by the whole process and may still hold a bar from an earlier test,
  // so it is cleared first.
  style.setNavigationBar(nullptr);
  LogCapture log;
  style.setStatusBarAndNavigationBarCustomStyle();
  // Compares the whole list, so exactly one line may be logged; it says that styling failed
  // because the navigationBar property is empty.
  EXPECT_EQ(log.lines, QStringList{QStringLiteral("设置自定义状态栏失败,navigationBar属性为空")});
}

}  // namespace
