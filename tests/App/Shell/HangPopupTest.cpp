#include "ShellFixture.h"

#include "App/Shell/HangViewController.h"
#include "App/Shell/PopupMotion.h"
#include "App/Shell/WelcomeGuideViewController.h"
#include "App/Star/StarViewController.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/View.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// A popup with a 300-point-high panel and a close button, as a popup scene lays them out.
class TestPopup : public HangViewController {
 public:
  static constexpr int kPanelHeight = 300;
  void loadView() override {
    HangViewController::loadView();
    auto* panel = new QWidget(view());
    panel->resize(280, kPanelHeight);
    View::setBackgroundColor(panel, Qt::white);
    auto* close = new Button(panel);
    close->setGeometry(240, 0, 40, 40);
    setDismissButton(close);
    setHangView(panel);
  }
};

// A plain screen in a window, with a popup to present over it.
struct HangPopup : testing::Test {
  HangPopup() {
    screen.window().setRootViewController(root);
    screen.advance(100);
  }
  ~HangPopup() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  // Presented without animation, as every opener does, and left to finish its own animations.
  void present() {
    root->presentViewController(popup, false);
    screen.advance(1000);
  }
  int panelBottomAboveScreenBottom() const { return popup->view()->height() - popup->hangView()->geometry().bottom() - 1; }
  void tapBackground() { screen.tap(popup->view(), QPoint(20, 40)); }
  void tapClose() {
    Button* close = popup->dismissButton();
    screen.tap(close, close->rect().center());
  }

  ScreenFixture screen;
  ViewController* root = new ViewController;
  QPointer<TestPopup> popup = new TestPopup;
};

TEST_F(HangPopup, ComesOverTheScreenBelowWithTheMatteAndCentresItsPanel) {
  root->presentViewController(popup, false);
  // The panel starts from below the screen while the matte starts to fade in.
  EXPECT_GE(popup->hangView()->geometry().top(), popup->view()->height());
  EXPECT_EQ(View::backgroundColor(popup->view()).alpha(), 0);
  screen.advance(1000);
  EXPECT_TRUE(root->view()->isVisible()) << "the screen below must stay under the matte";
  EXPECT_EQ(View::backgroundColor(popup->view()).rgba(), PopupMotion::matteColor().rgba());
  // (667 - 300) / 2 = 183.5 points between the panel's bottom edge and the screen's.
  EXPECT_DOUBLE_EQ(popup->bottomConstraint()->constant(), 183.5);
  EXPECT_NEAR(panelBottomAboveScreenBottom(), 183.5, 1.0);
  EXPECT_EQ((popup->view()->width() - popup->hangView()->width()) / 2, popup->hangView()->x());
}

TEST_F(HangPopup, DisablingDismissalHidesTheCloseButtonAndIgnoresBothTaps) {
  const struct {
    const char* name;
    bool disable;
    bool tapCloseButton;
  } cases[] = {
      {"background, disabled", true, false}, {"close button, disabled", true, true},
      {"background, enabled", false, false}, {"close button, enabled", false, true}};
  for (const auto& c : cases) {
    delete popup.data();  // the fixture's own, never shown, or the last case's, already let go
    popup = new TestPopup;
    int dismissals = 0;
    popup->setDismissCompletionBlock([&] { ++dismissals; });
    popup->setDisableDismissEvent(c.disable);
    present();
    EXPECT_EQ(popup->dismissButton()->isVisible(), !c.disable) << c.name;
    if (c.tapCloseButton && c.disable) {
      // A hidden button cannot be tapped; its action must refuse all the same.
      popup->dismissButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    } else if (c.tapCloseButton) {
      tapClose();
    } else {
      tapBackground();
    }
    screen.advance(1000);
    EXPECT_EQ(dismissals, c.disable ? 0 : 1) << c.name;
    EXPECT_EQ(root->presentedViewController() != nullptr, c.disable) << c.name;
    if (c.disable) {
      root->dismissViewControllerAnimated(false);
      screen.advance(100);
    }
  }
}

TEST_F(HangPopup, TurningDismissalBackOnShowsTheCloseButtonAndTapsDismiss) {
  popup->setDisableDismissEvent(true);
  present();
  ASSERT_FALSE(popup->dismissButton()->isVisible());
  popup->setDisableDismissEvent(false);
  EXPECT_TRUE(popup->dismissButton()->isVisible());
  tapBackground();
  screen.advance(1000);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(HangPopup, LeavingSlidesDownClearsTheMatteThenRunsBothBlocksOnceInOrder) {
  present();
  QStringList journal;
  popup->setDismissCompletionBlock([&] {
    journal << QStringLiteral("completion, presented: %1").arg(root->presentedViewController() != nullptr);
  });
  popup->dismissHang([&] { journal << QStringLiteral("block"); });
  popup->dismissHang([&] { journal << QStringLiteral("second block"); });  // a second tap while leaving

  screen.advance(150);  // halfway down
  ASSERT_TRUE(popup);
  EXPECT_LT(popup->bottomConstraint()->constant(), 183.5);
  EXPECT_GT(popup->bottomConstraint()->constant(), PopupMotion::kHiddenBottom);
  EXPECT_EQ(View::backgroundColor(popup->view()).rgba(), PopupMotion::matteColor().rgba());
  screen.advance(200);  // down; the matte is clearing
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->bottomConstraint()->constant(), PopupMotion::kHiddenBottom);
  EXPECT_TRUE(journal.isEmpty());
  screen.advance(1000);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(journal, QStringList({QStringLiteral("completion, presented: 0"), QStringLiteral("block")}));
}

TEST(WelcomeGuide, ComesOnceOnTheFirstLaunchWithOnlyTheJoinButtonAsWayOut) {
  {
    ShellFixture app(/*firstLaunch=*/true);
    auto* guide = qobject_cast<WelcomeGuideViewController*>(app.root()->presentedViewController());
    ASSERT_NE(guide, nullptr) << "no welcome guide a second after the first appearance";
    EXPECT_TRUE(FirstMarkManage::sharedInstance().isNotFirstEnterMainActivity());
    EXPECT_TRUE(guide->disableDismissEvent());
    EXPECT_FALSE(guide->dismissButton()->isVisible());
    app.advance(1000);
    const QString shot = app.screen().saveScreenshot(QStringLiteral("welcome-guide"));
    EXPECT_TRUE(QFileInfo(shot).size() > 0);

    app.screen().tap(guide->view(), QPoint(10, 10));  // the matte
    app.advance(1000);
    ASSERT_EQ(app.root()->presentedViewController(), guide);

    app.tapCentre(guide->joinButton());
    app.advance(1000);
    EXPECT_EQ(app.root()->presentedViewController(), nullptr);
    EXPECT_NE(qobject_cast<StarViewController*>(app.navigation()->topViewController()), nullptr)
        << "joining opens the star's home page";

    // Coming back to the tab root does not bring the guide again.
    app.navigation()->popViewControllerAnimated(false);
    app.advance(2000);
    EXPECT_EQ(app.root()->presentedViewController(), nullptr);
  }
  // Nor does the next launch: the mark is kept.
  ShellFixture nextLaunch(/*firstLaunch=*/false);
  nextLaunch.advance(2000);
  EXPECT_EQ(nextLaunch.root()->presentedViewController(), nullptr);
}

}  // namespace
