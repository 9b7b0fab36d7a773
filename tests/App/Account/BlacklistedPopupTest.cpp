/*
 * Checks how the blacklisted popup enters, leaves and stacks, by stepping virtual time and reading
 * the panel's bottom constraint and the matte's alpha between steps. Each test gets its popup from
 * report(), which presents it on the top-most screen, and closes it, where it does, through the
 * confirm button. The time steps add up within a test, so changing one shifts the moment at which
 * the later checks look.
 */
#include "App/Account/DisableSendMsgViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/PopupMotion.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// A plain screen in a window; popups come as the tab root brings them on each blacklisting report:
// from "Main", presented without animation on the top-most screen, nothing set on them.
struct BlacklistedPopup : testing::Test {
  BlacklistedPopup() {
    MainStoryboard::registerScreens();
    screen.window().setRootViewController(root);
    screen.advance(100);
  }
  ~BlacklistedPopup() override {
    // The root goes while the window and clock still exist, and work left in the queue runs before
    // the members are destroyed.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  // Returns null when the storyboard yields another class, and then nothing is presented. Callers
  // assert on the result before they use it.
  DisableSendMsgViewController* report() {
    auto* popup = qobject_cast<DisableSendMsgViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(
            QStringLiteral("DisableSendMsgActivity")));
    if (popup) screen.window().topMostViewController()->presentViewController(popup, false);
    return popup;
  }
  static int matteAlpha(DisableSendMsgViewController* popup) { return View::backgroundColor(popup->view()).alpha(); }
  static int fullMatteAlpha() { return PopupMotion::matteColor().alpha(); }
  void tapConfirm(DisableSendMsgViewController* popup) {
    screen.tap(popup->confirmButton(), popup->confirmButton()->rect().center());
  }

  ScreenFixture screen;
  ViewController* root = new ViewController;
};

// (667 - 220) / 2 points between the panel's bottom edge and the screen's.
constexpr qreal kCentredBottom = 223.5;

TEST_F(BlacklistedPopup, ThePanelRisesFromBelowIntoTheCentreOverTheDimmedScreen) {
  DisableSendMsgViewController* popup = report();
  ASSERT_NE(popup, nullptr) << "\"DisableSendMsgActivity\" is not the blacklisted popup";
  EXPECT_EQ(popup->bottomConstraint()->constant(), DisableSendMsgViewController::kHiddenBottom);
  // The panel's bottom edge starts 300 points below the screen's, the whole panel out of sight.
  const QRect hidden = popup->disableSendMsgView()->geometry();
  // QRect::bottom() is the last row inside the rectangle, one less than the edge, hence the + 1.
  EXPECT_EQ(hidden.bottom() + 1 - popup->view()->height(), 300);
  EXPECT_GE(hidden.top(), popup->view()->height());
  EXPECT_EQ(matteAlpha(popup), 0);

  // Part of the way in, both values must lie strictly between their ends, which an instant jump
  // would fail.
  screen.advance(150);
  EXPECT_GT(matteAlpha(popup), 0);
  EXPECT_LT(matteAlpha(popup), fullMatteAlpha());
  EXPECT_GT(popup->bottomConstraint()->constant(), DisableSendMsgViewController::kHiddenBottom);
  EXPECT_LT(popup->bottomConstraint()->constant(), kCentredBottom);

  screen.advance(350);
  EXPECT_EQ(View::backgroundColor(popup->view()).rgba(), PopupMotion::matteColor().rgba());
  EXPECT_DOUBLE_EQ(popup->bottomConstraint()->constant(), kCentredBottom);
  const QRect panel = popup->disableSendMsgView()->geometry();
  // Widget geometry is in whole points, so the panel cannot sit at 223.5 exactly; the tolerance of
  // one point covers the rounding.
  EXPECT_NEAR(popup->view()->height() - panel.bottom() - 1, kCentredBottom, 1.0);
  EXPECT_EQ((popup->view()->width() - panel.width()) / 2, panel.x());
  EXPECT_TRUE(root->view()->isVisible()) << "the screen below stays under the matte";

  const QString shot = screen.saveScreenshot(QStringLiteral("blacklisted-popup"));
  EXPECT_GT(QFileInfo(shot).size(), 0);
}

TEST_F(BlacklistedPopup, ClosingSlidesDownThenClearsTheMatteWithinATenthThenRemovesThePopup) {
  // A QPointer turns null if the popup is deleted, so the checks between the steps can assert that
  // it is still there.
  QPointer<DisableSendMsgViewController> popup = report();
  ASSERT_TRUE(popup);
  screen.advance(1000);
  tapConfirm(popup);
  tapConfirm(popup);  // a second tap while it leaves changes nothing

  // Counted from the taps, the checks fall at 150 ms (sliding, matte still full), 310 ms (slid
  // down, popup still presented) and 420 ms (popup gone).
  screen.advance(150);
  ASSERT_TRUE(popup);
  EXPECT_LT(popup->bottomConstraint()->constant(), kCentredBottom);
  EXPECT_GT(popup->bottomConstraint()->constant(), DisableSendMsgViewController::kHiddenBottom);
  EXPECT_EQ(matteAlpha(popup), fullMatteAlpha()) << "the matte waits for the slide";

  screen.advance(160);  // slid down; the matte is clearing
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->bottomConstraint()->constant(), DisableSendMsgViewController::kHiddenBottom);
  EXPECT_EQ(root->presentedViewController(), popup.data());

  screen.advance(110);  // the tenth of a second has passed
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(BlacklistedPopup, EachReportStacksANewPopupThatClosesOnItsOwn) {
  DisableSendMsgViewController* first = report();
  screen.advance(1000);
  // The record is refreshed while the first popup is still open.
  DisableSendMsgViewController* second = report();
  screen.advance(1000);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The second popup hangs on the first and not on the root, because report() presents on whatever
  // is top-most at that moment.
  EXPECT_EQ(root->presentedViewController(), first);
  EXPECT_EQ(first->presentedViewController(), second);
  EXPECT_TRUE(first->view()->isVisible()) << "the first stays under the second's matte";

  tapConfirm(second);
  screen.advance(1000);
  EXPECT_EQ(root->presentedViewController(), first) << "closing the top popup leaves the one below";
  EXPECT_EQ(first->presentedViewController(), nullptr);

  // The first popup must still answer its own button after another has come and gone above it.
  tapConfirm(first);
  screen.advance(1000);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
