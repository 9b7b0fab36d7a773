/*
 * Checks what Esc, the bar's back button and the edge swipe do to the screens of a window, and
 * what happens to popups when their screen goes. The fixture installs its own rules for going
 * back, and its helpers build the common scenes as the window's root. A typical test lets the
 * animations run out, sends the key, advances again and then compares the window's visible
 * controller with the expected one. Esc goes to what lies on top first: a popup, a presented
 * screen, a child laid over the screen, and then the screen itself. Tests that loop over cases
 * take the root away after each one, so that the next starts with an empty window.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/ViewControllerRules.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>

#include <functional>
#include <string>

namespace {

// Rules that keep the screens they are told to keep: those may not go back.
class KeepingRules : public ViewControllerRules {
 public:
  bool allowsGoingBack(ViewController* controller) override { return !kept.contains(controller); }
  // Holds bare addresses and never looks behind them. A set left over from an earlier scene could
  // match a new controller placed at a freed address, so it is cleared before such reuse.
  QSet<ViewController*> kept;
};

struct DesktopInput : testing::Test {
  ScreenFixture screen;
  KeepingRules rules;
  // Read by its initialiser, before the constructor's body installs this fixture's rules; moving
  // it into the body after setRules would save the wrong ones.
  ViewControllerRules* previousRules = ViewController::rules();
  DesktopInput() { ViewController::setRules(&rules); }
  // Runs before the members are destroyed, so the shared rules pointer does not outlive `rules`,
  // and the screen is torn down with the previous rules back in place.
  ~DesktopInput() override { ViewController::setRules(previousRules); }

  // Presses Esc on `target` (the window when none) and answers whether anyone took the key.
  bool pressEscape(QWidget* target = nullptr, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, modifiers);
    // Qt passes a key press that a widget ignores on to its parent, up to the window, so the
    // accepted flag tells whether anyone along that path took it.
    QApplication::sendEvent(target ? target : &screen.window(), &press);
    return press.isAccepted();
  }

  // Whether a click in the middle of `area` lands on `view` or on something inside it.
  bool clickInTheMiddleReaches(QWidget* area, QWidget* view) {
    QPoint middle = area->rect().center();
    QWidget* hit = screen.target(area, middle);
    // isAncestorOf is false for the view itself, hence the separate comparison.
    return hit == view || view->isAncestorOf(hit);
  }

  // The last screen given is the top one, the one that shows. The new controller belongs to nobody
  // yet: the caller must make it the root or present it.
  NavigationController* stackOf(std::initializer_list<ViewController*> screens) {
    auto* navigation = new NavigationController;
    navigation->setViewControllers(QList<ViewController*>(screens));
    return navigation;
  }

  // Scenes the tables share, made the window's root: the screen a person sees and the one shown
  // once it has gone back.
  struct ShownAndBelow {
    ViewController* shown;
    ViewController* below;
  };
  // Both members name the same controller, as there is nothing to go back to.
  ShownAndBelow loneRoot() {
    auto* root = new ViewController;
    screen.window().setRootViewController(root);
    return {root, root};
  }
  ShownAndBelow pushedScreen() {
    auto* below = new ViewController;
    auto* pushed = new ViewController;
    screen.window().setRootViewController(stackOf({below, pushed}));
    return {pushed, below};
  }
  ShownAndBelow presentedScreen() {
    auto* root = new ViewController;
    screen.window().setRootViewController(root);
    auto* sheet = new ViewController;
    // Presented without animation, but the callers still advance the clock before they look at the
    // window.
    root->presentViewController(sheet, false);
    return {sheet, root};
  }
  ShownAndBelow selectedTabsPushedScreen() {
    auto* tabs = new TabBarController;
    auto* first = new ViewController;
    auto* second = new ViewController;
    // The tab at index 0 is a plain screen and the stack sits at index 1, so a key sent to the
    // first tab instead of the selected one would change nothing and be noticed.
    tabs->setViewControllers({new ViewController, stackOf({first, second})});
    tabs->setSelectedIndex(1);
    screen.window().setRootViewController(tabs);
    return {second, first};
  }
};

// What a scene shows before and after Esc, and whether Esc was taken.
struct Scene {
  ViewController* before = nullptr;  // what the person sees before Esc
  ViewController* after = nullptr;   // what they see once the animation has run
  // Also the expected answer of pressEscape(): where a screen stays, the key must be left untaken.
  bool goesBack = true;
};

// Each case puts one arrangement of screens into the window and answers with a Scene, which the
// loop below checks before and after a single Esc.
TEST_F(DesktopInput, EscPopsOrDismissesTheTopScreenWhereTheRulesLetIt) {
  const struct {
    const char* name;
    std::function<Scene(DesktopInput&)> build;
  } cases[] = {
      {"a lone root screen stays",
       [](DesktopInput& t) {
         const auto scene = t.loneRoot();
         return Scene{scene.shown, scene.shown, false};
       }},
      {"a pushed screen is popped",
       [](DesktopInput& t) {
         const auto scene = t.pushedScreen();
         return Scene{scene.shown, scene.below};
       }},
      {"a pushed screen the rules keep stays",
       [](DesktopInput& t) {
         auto* pushed = new ViewController;
         // Registered before the screen is shown, so the rules hold from the start. The stack has
         // a screen to go back to, which makes the rules the only reason to stay.
         t.rules.kept.insert(pushed);
         t.screen.window().setRootViewController(t.stackOf({new ViewController, pushed}));
         return Scene{pushed, pushed, false};
       }},
      {"a presented screen is dismissed",
       [](DesktopInput& t) {
         const auto scene = t.presentedScreen();
         return Scene{scene.shown, scene.below};
       }},
      {"a presented screen the rules keep stays",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         auto* popup = new ViewController;
         t.rules.kept.insert(popup);
         root->presentViewController(popup, false);
         return Scene{popup, popup, false};
       }},
      {"a screen presented over a stack goes before the stack pops",
       [](DesktopInput& t) {
         auto* pushed = new ViewController;
         auto* navigation = t.stackOf({new ViewController, pushed});
         t.screen.window().setRootViewController(navigation);
         auto* sheet = new ViewController;
         navigation->presentViewController(sheet, false);
         // The stack could pop too. That `pushed` is what shows afterwards proves that one Esc
         // removes only the sheet.
         return Scene{sheet, pushed};
       }},
      {"a stack inside a presented screen pops within it",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         auto* first = new ViewController;
         auto* second = new ViewController;
         root->presentViewController(t.stackOf({first, second}), false);
         // The presented stack still has a screen below its top, so Esc pops there; seeing `root`
         // instead would mean that the whole stack had been dismissed.
         return Scene{second, first};
       }},
      {"a presented stack of one screen is dismissed",
       [](DesktopInput& t) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         auto* only = new ViewController;
         root->presentViewController(t.stackOf({only}), false);
         // With one screen nothing can be popped, so the step back is the dismissal of the stack
         // that holds it.
         return Scene{only, root};
       }},
      {"the selected tab's stack pops",
       [](DesktopInput& t) {
         const auto scene = t.selectedTabsPushedScreen();
         return Scene{scene.shown, scene.below};
       }},
  };
  for (const auto& c : cases) {
    // The controllers of the last case are gone or going, and their addresses must not count as
    // kept in this one.
    rules.kept.clear();
    const Scene scene = c.build(*this);
    screen.advance(1000);
    // Stops the test if the scene did not come up as intended, since the checks after Esc would
    // then mean nothing.
    ASSERT_EQ(screen.window().visibleViewController(), scene.before) << c.name;
    EXPECT_EQ(pressEscape(), scene.goesBack) << c.name;
    screen.advance(1000);
    EXPECT_EQ(screen.window().visibleViewController(), scene.after) << c.name;
    screen.window().setRootViewController(nullptr);
    screen.advance(0);
  }
}

// A HUD over an action whose answer must not be lost holds its screen: Esc is taken and changes
// nothing, and neither the bar's back button nor the edge swipe takes the screen away, until the HUD
// hides; then the same way goes back. A HUD that does not hold (a loading overlay) keeps nothing.
TEST_F(DesktopInput, AHudThatHoldsItsScreenKeepsItUntilItHides) {
  enum Way { Escape, BackButton, EdgeSwipe };
  const struct {
    const char* name;
    Way way;
    bool presented;
  } ways[] = {
      {"Esc on a pushed screen", Escape, false},
      {"Esc on a presented screen", Escape, true},
      {"the bar's back button", BackButton, false},
      {"the edge swipe", EdgeSwipe, false},
  };
  // Tries one way back and waits until any animation is over. The ASSERT in it returns from the
  // lambda only, so the caller's own checks still run.
  auto leave = [this](Way way, NavigationController* navigation) {
    switch (way) {
      case Escape:
        // A holding HUD swallows the key, so the accepted flag cannot tell whether the screen
        // left; the caller compares the visible controller for that.
        EXPECT_TRUE(pressEscape()) << "Esc is taken either way";
        break;
      case BackButton: {
        QWidget* back = navigation->navigationBar()->backButton();
        ASSERT_TRUE(back->isVisible());
        screen.tap(back, back->rect().center());
        break;
      }
      case EdgeSwipe:
        // Starts 3 points from the left edge, since a drag from further in would not be an edge
        // swipe, and goes far enough to finish the step back.
        screen.drag(&screen.window(), {3, 300}, {200, 300});
        break;
    }
    screen.advance(1000);
  };
  for (const auto& w : ways) {
    // The HUD that does not hold is the control: the same gesture must take the screen away at the
    // first try, which shows that the hold and not the HUD's presence stopped it.
    for (const bool holds : {true, false}) {
      SCOPED_TRACE(std::string(w.name) + (holds ? ", a HUD that holds" : ", a HUD that does not hold"));
      const auto [leaving, below] = w.presented ? presentedScreen() : pushedScreen();
      // Only Esc is paired with a presented screen in the table, so the back button, the one way
      // that uses the navigation, gets a real one.
      NavigationController* navigation = w.presented ? nullptr : leaving->navigationController();
      screen.advance(1000);
      auto* hud = new ProgressHUD(leaving->view());
      hud->setHoldsScreen(holds);
      hud->show(true);
      screen.advance(500);

      leave(w.way, navigation);
      EXPECT_EQ(screen.window().visibleViewController(), holds ? leaving : below);
      if (holds) {
        hud->hide(true);
        // No time is advanced between hide() and this second try, so the screen has to be free as
        // soon as the HUD is told to hide.
        leave(w.way, navigation);
        EXPECT_EQ(screen.window().visibleViewController(), below) << "once the HUD hides, the same way goes back";
      }
      screen.window().setRootViewController(nullptr);
      screen.advance(0);
    }
  }
}

TEST_F(DesktopInput, EscReachesTheWindowFromAFocusedFieldButNotWithModifiers) {
  auto* below = new ViewController;
  auto* pushed = new ViewController;
  screen.window().setRootViewController(stackOf({below, pushed}));
  screen.advance(1000);
  // Lies inside the pushed screen's view, so a key the field ignores climbs through its parents to
  // the window.
  auto* field = new QLineEdit(pushed->view());
  field->show();
  field->setFocus();

  // Shift with Esc must be left untaken and change nothing; the plain Esc after it then needs the
  // pushed screen still in place.
  EXPECT_FALSE(pressEscape(field, Qt::ShiftModifier));
  screen.advance(1000);
  EXPECT_EQ(screen.window().visibleViewController(), pushed);
  EXPECT_TRUE(pressEscape(field));
  screen.advance(1000);
  EXPECT_EQ(screen.window().visibleViewController(), below);
}

// A screen with a back step of its own (as one that asks before it drops what was typed): it notes
// each request and stays.
class AskingScreen : public ViewController {
 public:
  // Does not call the base class, so the screen stays wherever it was shown and only the count
  // tells that the step ran.
  void goBackAction() override { ++asked; }
  int asked = 0;
};

TEST_F(DesktopInput, EscRunsTheShownScreensOwnBackStepWhetherPushedOrPresented) {
  const struct {
    const char* name;
    // Receives the screen already made, so the loop can read its counter whichever way it was
    // shown.
    std::function<void(DesktopInput&, AskingScreen*)> show;
  } cases[] = {
      {"pushed",
       [](DesktopInput& t, AskingScreen* asking) {
         t.screen.window().setRootViewController(t.stackOf({new ViewController, asking}));
       }},
      {"presented",
       [](DesktopInput& t, AskingScreen* asking) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         root->presentViewController(asking, false);
       }},
      {"the only screen of a presented stack",
       [](DesktopInput& t, AskingScreen* asking) {
         auto* root = new ViewController;
         t.screen.window().setRootViewController(root);
         // Esc would otherwise dismiss the whole stack from outside; here it must still ask the
         // one screen inside.
         root->presentViewController(t.stackOf({asking}), false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* asking = new AskingScreen;
    c.show(*this, asking);
    screen.advance(1000);
    // The key counts as taken although the screen does not leave, since its own back step handled
    // it.
    EXPECT_TRUE(pressEscape());
    screen.advance(1000);
    EXPECT_EQ(asking->asked, 1) << "Esc asks the screen";
    EXPECT_EQ(screen.window().visibleViewController(), asking) << "and the screen decides";
    screen.window().setRootViewController(nullptr);
    screen.advance(0);
  }
}

// A screen with a child laid over it, and what the person sees once the child has gone and Esc is
// pressed again.
struct CoveredScene {
  ViewController* host = nullptr;  // the screen the child lies over
  // Equal to `host` where nothing lies below it; the loop derives from this whether the second Esc
  // is taken at all.
  ViewController* afterSecondEsc = nullptr;
};

// Runs the same two presses over five kinds of scene: the first must remove the child alone, the
// second must act as if the child had never been there.
TEST_F(DesktopInput, EscTakesAChildLaidOverTheShownScreenAwayBeforeTheScreenItself) {
  const struct {
    const char* name;
    std::function<CoveredScene(DesktopInput&)> build;
  } cases[] = {
      {"over a lone root screen",
       [](DesktopInput& t) {
         const auto scene = t.loneRoot();
         return CoveredScene{scene.shown, scene.below};
       }},
      {"over the root of a stack of one",
       [](DesktopInput& t) {
         auto* only = new ViewController;
         t.screen.window().setRootViewController(t.stackOf({only}));
         return CoveredScene{only, only};
       }},
      {"over a pushed screen",
       [](DesktopInput& t) {
         const auto scene = t.pushedScreen();
         return CoveredScene{scene.shown, scene.below};
       }},
      {"over a presented screen",
       [](DesktopInput& t) {
         const auto scene = t.presentedScreen();
         return CoveredScene{scene.shown, scene.below};
       }},
      {"over the selected tab's screen",
       [](DesktopInput& t) {
         const auto scene = t.selectedTabsPushedScreen();
         return CoveredScene{scene.shown, scene.below};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CoveredScene scene = c.build(*this);
    screen.advance(1000);
    // QPointer turns null when the controller is deleted, which is how the test sees below that
    // the child was destroyed and not just hidden.
    QPointer<ViewController> cover = new ViewController;
    scene.host->addOverlayChildViewController(cover);
    screen.advance(1000);
    ASSERT_EQ(scene.host->overlayChildViewController(), cover);
    QPointer<QWidget> coverView = cover->view();
    // The child's geometry is in the coordinates of its parent view, so covering the screen means
    // matching the host's rect, which starts at (0, 0).
    EXPECT_EQ(coverView->geometry(), scene.host->view()->rect()) << "over the whole screen";
    EXPECT_TRUE(clickInTheMiddleReaches(scene.host->view(), coverView)) << "the child takes the clicks";

    QPointer<ViewController> host = scene.host;
    EXPECT_TRUE(pressEscape());
    screen.advance(1000);
    // Must come before the checks below, which use the plain pointer in `scene.host` and would
    // read freed memory if Esc had removed the screen.
    ASSERT_FALSE(host.isNull()) << "the screen under the child stays";
    EXPECT_EQ(scene.host->overlayChildViewController(), nullptr);
    EXPECT_TRUE(cover.isNull()) << "the child went";
    // The view may be deleted with its controller or merely hidden; either way it no longer shows.
    EXPECT_TRUE(coverView.isNull() || !coverView->isVisible());
    EXPECT_EQ(screen.window().visibleViewController(), scene.host) << "and only the child";
    EXPECT_TRUE(clickInTheMiddleReaches(scene.host->view(), scene.host->view())) << "the screen takes the clicks again";

    // Over a lone root, afterSecondEsc is the host, so the key must go untaken; over a pushed or
    // presented screen it must be taken.
    EXPECT_EQ(pressEscape(), scene.afterSecondEsc != scene.host) << "the second Esc is the screen's";
    screen.advance(1000);
    EXPECT_EQ(screen.window().visibleViewController(), scene.afterSecondEsc);
    screen.window().setRootViewController(nullptr);
    screen.advance(0);
  }
}

TEST_F(DesktopInput, EscAsksALaidOverChildThatLeavesItsOwnWayAndFollowsTheRulesForIt) {
  auto* below = new ViewController;
  auto* host = new ViewController;
  // The host has a screen below it, so Esc could pop it. That it does not shows that the child
  // comes first.
  screen.window().setRootViewController(stackOf({below, host}));
  screen.advance(1000);

  QPointer<AskingScreen> asking = new AskingScreen;
  host->addOverlayChildViewController(asking);
  screen.advance(1000);
  EXPECT_TRUE(pressEscape());
  screen.advance(1000);
  ASSERT_FALSE(asking.isNull()) << "the screen under the child did not go";
  EXPECT_EQ(asking->asked, 1) << "the child's own back step";
  EXPECT_EQ(host->overlayChildViewController(), asking) << "and the child decides";
  EXPECT_EQ(screen.window().visibleViewController(), host) << "the screen below stays";

  rules.kept.insert(asking);
  // The rules are asked before the child's own step, which is why `asked` stays at 1. The refusal
  // ends there too: the key does not fall through to the host, which the rules would let go.
  EXPECT_FALSE(pressEscape()) << "a child the rules keep holds Esc";
  screen.advance(1000);
  EXPECT_EQ(asking->asked, 1);
  EXPECT_EQ(screen.window().visibleViewController(), host) << "nor does the screen under it go";
  // Cleared so that the last press below reaches the child's back step again.
  rules.kept.clear();

  // A screen presented over the covered one goes first.
  auto* sheet = new ViewController;
  // Now three layers lie above one another: sheet, child and host. The first Esc removes the sheet
  // and leaves the count at 1, the second reaches the child and makes it 2.
  host->presentViewController(sheet, false);
  screen.advance(1000);
  EXPECT_TRUE(pressEscape());
  screen.advance(1000);
  EXPECT_EQ(host->presentedViewController(), nullptr);
  EXPECT_EQ(asking->asked, 1);
  EXPECT_TRUE(pressEscape());
  EXPECT_EQ(asking->asked, 2);
  screen.window().setRootViewController(nullptr);
  screen.advance(0);
}

// What the popups' delegates heard, in order.
struct PopupAnswers : ActionSheetDelegate, AlertViewDelegate {
  void actionSheetClickedButtonAtIndex(ActionSheet*, int index) override { heard << QStringLiteral("sheet %1").arg(index); }
  void actionSheetCancel(ActionSheet*) override { heard << QStringLiteral("sheet cancelled"); }
  void alertViewClickedButtonAtIndex(AlertView*, int index) override { heard << QStringLiteral("alert %1").arg(index); }
  QStringList heard;
};

// The kit's popups, shown for a screen as the app shows them: a sheet on the screen's view, an alert
// over the key window while the screen shows. `escaped` is what Esc makes the delegate hear (nothing:
// a popup without a cancel button waits for its own buttons), `wentAway` what it hears when its
// screen goes.
struct PopupCase {
  const char* name;
  // Answers the popup it has shown. The popup may delete itself once answered, so callers keep it
  // in a QPointer.
  std::function<QWidget*(PopupAnswers&, ViewController*)> show;
  QStringList escaped;
  QStringList wentAway;
};

const PopupCase kPopupCases[] = {
    {"a sheet with a cancel button",
     [](PopupAnswers& answers, ViewController* screen) {
       // The destructive button has index 0, which puts the cancel button at 1. Esc therefore
       // counts as a press of button 1, while the screen's leaving is reported through the
       // separate cancel call.
       auto* sheet = new ActionSheet(QStringLiteral("举报这条帖子?"), &answers, QStringLiteral("取消"), QStringLiteral("举报"));
       sheet->showInView(screen->view());
       return sheet;
     },
     {"sheet 1"},
     {"sheet cancelled"}},
    {"a sheet without one",
     [](PopupAnswers& answers, ViewController* screen) {
       // Has neither a cancel nor a destructive button, so there is no index that Esc could stand
       // for.
       auto* sheet = new ActionSheet(QString(), &answers, QString(), QString(), {QStringLiteral("保存图片")});
       sheet->showInView(screen->view());
       return sheet;
     },
     {},
     {"sheet cancelled"}},
    {"an alert with a cancel button",
     [](PopupAnswers& answers, ViewController*) {
       // An alert's cancel button comes first, at index 0, and both Esc and the screen's leaving
       // report that button.
       auto* alert = new AlertView(QStringLiteral("确定删除评论吗?"), QString(), &answers, QStringLiteral("取消"),
                                   {QStringLiteral("确定")});
       alert->show();
       return alert;
     },
     {"alert 0"},
     {"alert 0"}},
    {"an alert without one",
     [](PopupAnswers& answers, ViewController*) {
       // Without a cancel button the screen's leaving is reported as -1, an index that belongs to
       // no button, so the delegate cannot take it for the button shown.
       auto* alert = new AlertView(QStringLiteral("你已被禁言"), QString(), &answers, QString(), {QStringLiteral("知道了")});
       alert->show();
       return alert;
     },
     {},
     {"alert -1"}},
};

TEST_F(DesktopInput, EscAnswersThePopupOverAPushedScreenFirstAndOnlyThenGoesBack) {
  for (const PopupCase& c : kPopupCases) {
    SCOPED_TRACE(c.name);
    auto* below = new ViewController;
    auto* pushed = new ViewController;
    auto* navigation = stackOf({below, pushed});
    screen.window().setRootViewController(navigation);
    screen.advance(1000);
    PopupAnswers answers;
    // The popup reports into `answers` by pointer, so it must be gone before this pass of the loop
    // ends; both branches below see to that.
    QPointer<QWidget> popup = c.show(answers, pushed);
    screen.advance(1000);
    ASSERT_TRUE(popup && popup->isVisible());

    // True for the popups without a cancel button as well: they swallow the key without acting on
    // it, or the screen beneath would go back.
    EXPECT_TRUE(pressEscape()) << "the popup takes the key";
    screen.advance(1000);
    EXPECT_EQ(answers.heard, c.escaped);
    EXPECT_EQ(screen.window().visibleViewController(), pushed) << "the screen under the popup stays";
    // An answer and the popup's end belong together: where Esc made the delegate hear something
    // the popup must be deleted, and where it heard nothing the popup must still be there.
    EXPECT_EQ(popup.isNull(), !c.escaped.isEmpty()) << "gone only where it has a way out";
    if (popup) {
      // Its screen goes in code: the popup goes with it.
      navigation->popViewControllerAnimated(true);
      screen.advance(1000);
      EXPECT_FALSE(popup) << "a popup without a way out still goes with its screen";
    } else {
      EXPECT_TRUE(pressEscape());
      screen.advance(1000);
      EXPECT_EQ(screen.window().visibleViewController(), below) << "the second Esc goes back";
    }
    screen.window().setRootViewController(nullptr);
    screen.advance(0);
  }
}

// Crosses three ways for a screen to go with the four popups. Unlike the Esc test, nobody touches
// the popup here, so everything the delegate hears comes from the screen's leaving.
TEST_F(DesktopInput, AScreenThatGoesTakesThePopupsShownForItWithIt) {
  enum Way { Popped, Dismissed, Deleted };
  const struct {
    const char* name;
    Way way;
  } ways[] = {{"popped", Popped}, {"dismissed", Dismissed}, {"deleted", Deleted}};
  for (const auto& w : ways) {
    for (const PopupCase& c : kPopupCases) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.name);
      auto* below = new ViewController;
      auto* leaving = new ViewController;
      auto* navigation = stackOf({below});
      screen.window().setRootViewController(navigation);
      // A pop needs the screen on the stack; for dismissing and deleting it is presented, and in
      // all three ways `below` is what remains.
      if (w.way == Popped)
        navigation->pushViewController(leaving, false);
      else
        navigation->presentViewController(leaving, false);
      screen.advance(1000);
      PopupAnswers answers;
      QPointer<QWidget> popup = c.show(answers, leaving);
      screen.advance(1000);
      ASSERT_TRUE(popup && popup->isVisible());

      switch (w.way) {
        case Popped:
          navigation->popViewControllerAnimated(true);
          break;
        case Dismissed:
          leaving->dismissViewControllerAnimated(true);
          break;
        case Deleted:
          // Deletes the controller while it is still presented, without any dismissal, so its
          // destruction alone has to clear the popup and leave the window showing `below`.
          delete leaving;
          break;
      }
      screen.advance(1000);
      EXPECT_FALSE(popup) << "the popup went with its screen";
      // The whole list is compared, so hearing the cancel twice would fail as well.
      EXPECT_EQ(answers.heard, c.wentAway) << "as a cancel, never as another button";
      EXPECT_EQ(screen.window().visibleViewController(), below);
      // The stack holds only its root now, so a key that is taken would point to a popup or
      // presentation left behind.
      EXPECT_FALSE(pressEscape()) << "nothing is left to answer Esc";
      screen.window().setRootViewController(nullptr);
      screen.advance(0);
    }
  }
}

// The sheet's answer itself makes the screen leave, and a leaving screen cancels its popups. The
// sheet is then in the middle of being answered, so it must not be cancelled on top.
TEST_F(DesktopInput, AnAnswerThatTakesTheScreenAwayIsHeardOnce) {
  auto* below = new ViewController;
  auto* pushed = new ViewController;
  auto* navigation = stackOf({below, pushed});
  screen.window().setRootViewController(navigation);
  screen.advance(1000);
  struct LeavingAnswers : PopupAnswers {
    NavigationController* navigation = nullptr;
    void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int index) override {
      // Notes the answer first and then pops, so a cancel caused by the pop would stand behind it
      // in the list.
      PopupAnswers::actionSheetClickedButtonAtIndex(sheet, index);
      navigation->popViewControllerAnimated(true);
    }
  } answers;
  answers.navigation = navigation;
  auto* sheet = new ActionSheet(QStringLiteral("有修改内容,是否要直接退出"), &answers, QStringLiteral("取消"), QStringLiteral("退出"));
  sheet->showInView(pushed->view());
  screen.advance(1000);
  // Presses the destructive button, index 0, in code. If the pop cancelled the sheet again, the
  // list would read sheet 0, sheet cancelled.
  sheet->dismissWithClickedButtonIndex(sheet->destructiveButtonIndex(), true);
  screen.advance(1000);
  EXPECT_EQ(answers.heard, QStringList{"sheet 0"}) << "the screen leaving does not cancel the sheet already answered";
  EXPECT_EQ(screen.window().visibleViewController(), below);
}

}  // namespace
