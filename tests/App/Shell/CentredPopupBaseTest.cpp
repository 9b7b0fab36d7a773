// What HangViewController builds and does once for every centred popup of the storyboard: the
// panel, the close cross over the panel's content, the matte, the way in and out, the ways out
// each popup allows, and the hook that stops a popup's work as it starts to leave.

#include "App/Account/QuestionViewController.h"
#include "App/Shell/HangViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/PopupMotion.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>

namespace {

// A plain screen in a window with the storyboard's screens; requests wait until answered.
struct CentredPopupScreen {
  // Screens are registered before anything can be instantiated by identifier, and the scripted
  // transport goes in before the root is shown, so a request started from here on meets netLayer.
  // The advance lets the root settle before a test presents over it.
  CentredPopupScreen() {
    MainStoryboard::registerScreens();
    seams.useTransport(netLayer);
    screen.window().setRootViewController(root);
    screen.advance(100);
  }
  // The body runs while every member is still alive, so work queued by removing the root still
  // finds the scripted transport and the window. Leaving it queued would let it run against
  // members already destroyed.
  ~CentredPopupScreen() {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  // From "Main", presented without animation as every opener does.
  HangViewController* present(const char* identifier) {
    // An identifier that yields some other kind of controller is deleted here, since nobody else
    // holds it yet, and the null result makes the caller's ASSERT fail. Once presented, a popup
    // can be gone after its dismissal, which is why the tests keep the result in a QPointer.
    ViewController* screenOfIdentifier = Storyboard::storyboardWithName(QStringLiteral("Main"))
                                             .instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
    auto* popup = qobject_cast<HangViewController*>(screenOfIdentifier);
    if (!popup) {
      delete screenOfIdentifier;
      return nullptr;
    }
    root->presentViewController(popup, false);
    return popup;
  }
  // QRect::bottom() is top + height - 1, hence the extra 1. In a view 667 high, a panel 360 high
  // at y 707 has bottom() 1066, giving 667 - 1066 - 1 = -400: negative means below the view's
  // edge, the same sign as the bottom constraint.
  static int panelBottomAboveViewBottom(HangViewController* popup) {
    return popup->view()->height() - popup->hangView()->geometry().bottom() - 1;
  }

  // Members are destroyed in reverse order, so the seams go first and the screen with its window
  // last. Keep the screen at the top.
  ScreenFixture screen;
  ViewController* root = new ViewController;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
};

// One row of expectations per popup. hiddenBottom must reach at least the panel's height below the
// edge, or the panel would show while it waits: a 220 high panel at -300 has its top 80 below the
// view.
struct CentredPopupCase {
  const char* identifier;
  QSize panel;
  bool closeCross;
  bool backgroundDismisses;
  qreal hiddenBottom;
  bool clipsToCorners;
};

// GoogleTest finds this by argument-dependent lookup and names the popup in a failure instead of
// dumping the struct's bytes.
void PrintTo(const CentredPopupCase& c, std::ostream* os) { *os << c.identifier; }

struct CentredPopupsOfMain : testing::TestWithParam<CentredPopupCase> {
  CentredPopupScreen app;
};

TEST_P(CentredPopupsOfMain, TheBaseBuildsThePanelBringsItInAndTakesItOutAgain) {
  const CentredPopupCase& c = GetParam();
  QPointer<HangViewController> popup = app.present(c.identifier);
  ASSERT_TRUE(popup) << "not a centred popup";
  EXPECT_EQ(popup->modalPresentationStyle(), ModalPresentationOverCurrentContext);

  // Presented: the panel waits out of sight while the matte is still clear.
  QWidget* panel = popup->hangView();
  ASSERT_NE(panel, nullptr);
  // Checked before the clock moves, so this is the waiting position. The constant and the laid-out
  // geometry are compared separately: a constraint set without a layout pass would fail only the
  // second.
  EXPECT_EQ(popup->bottomConstraint()->constant(), c.hiddenBottom);
  EXPECT_EQ(CentredPopupScreen::panelBottomAboveViewBottom(popup), qRound(c.hiddenBottom));
  EXPECT_GE(panel->y(), popup->view()->height());
  EXPECT_EQ(View::backgroundColor(popup->view()).alpha(), 0);

  app.screen.advance(1000);
  EXPECT_EQ(View::backgroundColor(popup->view()).rgba(), PopupMotion::matteColor().rgba());
  EXPECT_TRUE(app.root->view()->isVisible()) << "the screen below stays under the matte";
  EXPECT_EQ(panel->size(), c.panel);
  EXPECT_DOUBLE_EQ(popup->bottomConstraint()->constant(), PopupMotion::centredBottom(c.panel.height()));
  // The tolerance covers halves: (667 - 360) / 2 is 153.5, and a widget sits on whole pixels.
  EXPECT_NEAR(CentredPopupScreen::panelBottomAboveViewBottom(popup), (667 - c.panel.height()) / 2.0, 1.0);
  EXPECT_EQ(panel->x(), (popup->view()->width() - c.panel.width()) / 2);
  EXPECT_EQ(View::backgroundColor(panel), QColor(Qt::white));
  EXPECT_EQ(View::layer(panel)->cornerRadius(), HangViewController::kHangViewCornerRadius);
  EXPECT_EQ(View::layer(panel)->masksToBounds(), c.clipsToCorners);

  Button* close = popup->dismissButton();
  ASSERT_EQ(close != nullptr, c.closeCross);
  if (close) {
    EXPECT_EQ(close->parentWidget(), panel);
    // For a panel 300 wide the cross spans x 260 to 296, leaving 4 at the right as at the top.
    EXPECT_EQ(close->geometry(), QRect(c.panel.width() - 40, 4, 36, 36)) << "the top right corner";
    EXPECT_TRUE(close->isVisible());
    // Whatever the popup put into its panel, the cross is what a tap on it reaches.
    QWidget* hit = panel->childAt(close->geometry().center());
    while (hit && hit != close) hit = hit->parentWidget();
    // childAt gives the deepest widget at the point, which may be a child of the cross, so the
    // walk climbs through the parents. If other content is on top it never meets the cross and
    // ends at null.
    EXPECT_EQ(hit, close) << "content lies over the close cross";
  }

  int completions = 0;
  popup->setDismissCompletionBlock([&] { ++completions; });
  // The tallest panel, 400, starts about 133 down when centred, so y 30 is above every panel in
  // the table.
  app.screen.tap(popup->view(), QPoint(10, 30));  // the matte
  app.screen.advance(1000);
  // A dismissed popup may already be deleted, so the pointer is tested before it is compared.
  EXPECT_EQ(popup && app.root->presentedViewController() == popup, !c.backgroundDismisses);
  EXPECT_EQ(completions, c.backgroundDismisses ? 1 : 0);
  if (!c.backgroundDismisses) {
    // The popup's own way out: the cross, or what the popup calls (the blacklisted popup's button).
    if (close) {
      app.screen.tap(close, close->rect().center());
    } else {
      popup->dismissHang();
    }
    app.screen.advance(1000);
    EXPECT_EQ(app.root->presentedViewController(), nullptr);
    EXPECT_EQ(completions, 1);
  }
}

// Both rounds run in the same app, so the first popup must be gone before the second is presented.
// The blacklisted popup has neither cross nor matte dismissal and so stays in both rounds.
TEST_P(CentredPopupsOfMain, EscLeavesAsTheCloseCrossOrTheMatteDoesAndOnlyThen) {
  const CentredPopupCase& c = GetParam();
  for (const bool disabled : {false, true}) {
    SCOPED_TRACE(disabled ? "dismissal disabled" : "as opened");
    QPointer<HangViewController> popup = app.present(c.identifier);
    ASSERT_TRUE(popup);
    popup->setDisableDismissEvent(disabled);
    app.screen.advance(1000);
    int completions = 0;
    popup->setDismissCompletionBlock([&] { ++completions; });
    const bool leaves = (c.closeCross || c.backgroundDismisses) && !disabled;

    EXPECT_TRUE(app.screen.window().goBackFromTopScreen()) << "the popup takes Esc either way";
    // A short step catches the popup midway, still alive and marked as leaving; after the full
    // second only its absence could be seen.
    app.screen.advance(50);
    EXPECT_EQ(popup && popup->isLeaving(), leaves) << "the panel slides out as the base takes it out";
    app.screen.advance(1000);
    EXPECT_EQ(app.root->presentedViewController() == nullptr, leaves);
    EXPECT_EQ(completions, leaves ? 1 : 0) << "the opener hears it as it hears the cross";
    // Calls the popup directly because Esc has just been refused, which clears the root for the
    // next round.
    if (popup && app.root->presentedViewController() == popup) {
      popup->dismissHang();
      app.screen.advance(1000);
    }
  }
}

// The identifier becomes the test's name, so each must be unique and made of letters, digits or
// underscores. A new centred popup needs its row here.
INSTANTIATE_TEST_SUITE_P(
    EveryOne, CentredPopupsOfMain,
    testing::Values(CentredPopupCase{"WelcomeGuideActivity", {300, 360}, true, true, -400, true},
                    CentredPopupCase{"UpgradePromptActivity", {290, 330}, true, true, -400, false},
                    CentredPopupCase{"QuestionActivity", {300, 400}, true, false, -400, false},
                    CentredPopupCase{"AnswerResultActivity", {290, 330}, true, true, -400, false},
                    CentredPopupCase{"SignInActivity", {280, 300}, true, true, -400, true},
                    CentredPopupCase{"DisableSendMsgActivity", {280, 220}, false, false, -300, true},
                    CentredPopupCase{"PostSuccessActivity", {280, 200}, true, true, -400, false},
                    CentredPopupCase{"PresentSuccessActivity", {280, 200}, true, true, -400, false},
                    CentredPopupCase{"PresentFlowersActivity", {280, 250}, true, true, -400, false}),
    [](const testing::TestParamInfo<CentredPopupCase>& info) { return std::string(info.param.identifier); });

// A popup that notes what it sees when it starts to leave.
class LeaveNotingPopup : public HangViewController {
 public:
  // Static because it runs in the constructor's initialiser list, before this object's own members
  // exist. The -350 differs from the values in the table above, so a fixed default in the base
  // could not pass for it.
  static HangViewStyle noted() {
    HangViewStyle style;
    style.size = QSize(280, 300);
    style.hiddenBottom = -350;
    return style;
  }
  LeaveNotingPopup() : HangViewController(noted()) {}

  int leaves = 0;
  qreal bottomWhenLeaving = 0;
  bool presentedWhenLeaving = false;
  QWidget* filledPanel = nullptr;

 protected:
  void loadHangView(QWidget* panel) override { filledPanel = panel; }
  // Records the state at the moment of the call. Had the base moved the panel first,
  // bottomWhenLeaving would be -350 instead of the centred value.
  void hangWillLeave() override {
    ++leaves;
    bottomWhenLeaving = bottomConstraint()->constant();
    presentedWhenLeaving = presentingViewController() != nullptr;
  }
};

TEST(CentredPopupBase, TheLeavingHookRunsOnceBeforeThePanelMovesAndTheStylesHiddenBottomIsKept) {
  CentredPopupScreen app;
  QPointer<LeaveNotingPopup> popup = new LeaveNotingPopup;
  app.root->presentViewController(popup, false);
  EXPECT_EQ(popup->filledPanel, popup->hangView()) << "the popup fills the panel the base made";
  EXPECT_EQ(popup->bottomConstraint()->constant(), -350);
  app.screen.advance(1000);

  QStringList journal;
  // The second call arrives while the popup is already leaving: it neither runs the hook again nor
  // gets its block called, so the journal ends with "first" alone.
  popup->dismissHang([&] { journal << QStringLiteral("first"); });
  popup->dismissHang([&] { journal << QStringLiteral("second"); });
  // No advance comes before these checks, so the hook must have run inside dismissHang itself, not
  // on a later tick.
  EXPECT_EQ(popup->leaves, 1);
  EXPECT_DOUBLE_EQ(popup->bottomWhenLeaving, PopupMotion::centredBottom(300));
  EXPECT_TRUE(popup->presentedWhenLeaving);
  // Long enough for the panel to be down, short enough that the popup still exists to be asked;
  // the ASSERT guards the reads that follow.
  app.screen.advance(300);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->bottomConstraint()->constant(), -350) << "down to where it waited";
  app.screen.advance(1000);
  EXPECT_EQ(app.root->presentedViewController(), nullptr);
  EXPECT_EQ(journal, QStringList{QStringLiteral("first")});
}

TEST(CentredPopupBase, TheQuizStopsItsQuestionsRequestWhenTheBasesCloseButtonTakesItOut) {
  CentredPopupScreen app;  // no answer is scripted: the questions request stays out
  QPointer<HangViewController> quiz = app.present("QuestionActivity");
  ASSERT_TRUE(qobject_cast<QuestionViewController*>(quiz));
  app.screen.advance(1000);
  ASSERT_EQ(app.netLayer->handles().size(), 1);
  // The shared pointer keeps the transfer alive after the quiz has gone, so its cancelled state
  // can still be read.
  const auto transfer = std::dynamic_pointer_cast<INetRequestIsCancelled>(app.netLayer->handles().first());
  ASSERT_TRUE(transfer);
  EXPECT_FALSE(transfer->isCancelled());
  // The cross lies over the loading overlay, which covers the rest of the panel.
  EXPECT_TRUE(QFileInfo::exists(app.screen.saveScreenshot(QStringLiteral("level_up_quiz_loading"))));
  // The cancellation is checked before the next advance, so stopping the request only once the way
  // out had ended would fail.
  app.screen.tap(quiz->dismissButton(), quiz->dismissButton()->rect().center());
  EXPECT_TRUE(transfer->isCancelled()) << "stopped as the quiz starts to leave";
  app.screen.advance(1000);
  EXPECT_EQ(app.root->presentedViewController(), nullptr);
}

}  // namespace
