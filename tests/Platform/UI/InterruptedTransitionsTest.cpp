// Whatever way a person goes back or forward while a screen is still moving in or out, the screens
// settle whole: the stack and the presented screens are what the steps say, the bar shows the top
// screen's item, every screen has appeared or disappeared (none is left between), and the screen on
// top shows where it belongs and takes taps. A touch that begins on the screens while they move opens,
// switches and turns nothing: a second tap on the row that opened a screen, a tap on a tab, a drag or
// a sideways wheel on the pager below. A double click whose first click moved the screens or opened a popup acts once,
// wherever its second click lands: on a bar, on the arriving screen or on the popup.

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ScreenPager.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TransitionTouchGate.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

#include <functional>
#include <string>

namespace {

// A screen named for the journal of what is on screen. One that hides the bar hides it while it
// shows, as a screen with its own header does, and gives it back as it goes. Each has a close
// button, the road out that a presented screen offers, which takes presses while the screens move.
class Screen : public ViewController {
 public:
  explicit Screen(const QString& name, bool hidesBar = false) : hidesBar_(hidesBar) {
    setObjectName(name);
    setTitle(name);
  }
  bool hidesBar() const { return hidesBar_; }
  Button* closeButton() const { return close_; }

  void loadView() override {
    auto* view = new QWidget;
    View::setBackgroundColor(view, Qt::white);
    close_ = new Button(view);
    close_->setTitle(QStringLiteral("close"), ControlStateNormal);
    close_->setGeometry(kCloseButton);
    close_->addTarget(ControlEventTouchUpInside, [this](Control*) { goBackAction(); }, this);
    TransitionTouchGate::letThrough(close_);
    setView(view);
  }
  void viewWillAppear(bool animated) override {
    ViewController::viewWillAppear(animated);
    if (hidesBar_ && navigationController()) navigationController()->setNavigationBarHidden(true, animated);
  }
  void viewWillDisappear(bool animated) override {
    ViewController::viewWillDisappear(animated);
    if (hidesBar_ && navigationController()) navigationController()->setNavigationBarHidden(false, animated);
  }

  // In the middle of the screen, clear of any bar.
  static constexpr QRect kCloseButton{20, 250, 100, 44};

 private:
  const bool hidesBar_;
  Button* close_ = nullptr;
};

// One screen popped up over the others, which stay on screen below it.
Screen* popupScreen(const QString& name) {
  auto* popup = new Screen(name);
  popup->setModalPresentationStyle(ModalPresentationOverFullScreen);
  return popup;
}

constexpr qint64 kFrameMs = 16;
constexpr qint64 kTransitionMs = qint64(ViewController::kTransitionDuration * 1000);

// The moments, after a transition starts, at which the person acts.
const qint64 kMoments[] = {0, kFrameMs, kTransitionMs / 2, kTransitionMs - kFrameMs};

enum class Act { Escape, BackButton, EdgeSwipe, SecondStep };

const char* nameOf(Act act) {
  switch (act) {
    case Act::Escape: return "Esc";
    case Act::BackButton: return "back button";
    case Act::EdgeSwipe: return "edge swipe";
    case Act::SecondStep: return "second push or present";
  }
  return "";
}

struct InterruptedTransitions : testing::Test {
  ScreenFixture screen;
  NavigationController* navigation = nullptr;
  QList<QPointer<Screen>> made;

  Screen* make(const QString& name, bool hidesBar = false) {
    auto* made = new Screen(name, hidesBar);
    this->made.append(made);
    return made;
  }
  Screen* makePopup(const QString& name) {
    Screen* popup = popupScreen(name);
    made.append(popup);
    return popup;
  }

  // A stack of `names` (the first its root) as the window's root, on screen and at rest.
  void showStack(const QStringList& names) {
    navigation = new NavigationController;
    QList<ViewController*> screens;
    for (const QString& name : names) screens.append(make(name));
    navigation->setViewControllers(screens);
    screen.window().setRootViewController(navigation);
    screen.advance(1000);
  }

  // The screens as they stand: the stack's names, then each presented screen's after a "|".
  QString state() const {
    QStringList names;
    for (ViewController* controller : navigation->viewControllers()) names.append(controller->objectName());
    QString text = names.join(QLatin1Char(','));
    for (ViewController* shown = navigation->presentedViewController(); shown; shown = shown->presentedViewController())
      text += QLatin1Char('|') + shown->objectName();
    return text;
  }

  // Where the bar's back arrow is, in window points.
  QPoint backArrow() {
    NavigationBar* bar = navigation->navigationBar();
    const QPoint back(22, NavigationBar::fullHeight() - NavigationBar::kBarHeight / 2);
    return bar->mapTo(&screen.window(), QPoint(0, 0)) + back;
  }

  // What the person does.
  void act(Act act, const std::function<void()>& secondStep) {
    switch (act) {
      case Act::Escape: screen.pressEscape(); break;
      case Act::BackButton: {
        // Where the bar's back button is (a presented screen's own close button when one is up); the
        // tap goes to whatever lies there now.
        ViewController* top = screen.window().topMostViewController();
        if (top != navigation) {
          screen.tap(&screen.window(), top->view()->mapTo(&screen.window(), Screen::kCloseButton.center()));
        } else {
          screen.tap(&screen.window(), backArrow());
        }
        break;
      }
      case Act::EdgeSwipe: screen.drag(&screen.window(), {3, 400}, {250, 400}); break;
      case Act::SecondStep: secondStep(); break;
    }
  }

  // Everything a person sees once the screens have settled.
  void expectSettled() {
    const QList<ViewController*> stack = navigation->viewControllers();
    ViewController* top = navigation->topViewController();
    ViewController* topMost = screen.window().topMostViewController();
    // On screen: the top presented screen, and below it each screen that one presented over it
    // leaves showing, down to the stack's top screen.
    QList<ViewController*> onScreen{topMost};
    for (ViewController* shown = topMost; shown != navigation; shown = shown->presentingViewController()) {
      if (shown->modalPresentationStyle() == ModalPresentationFullScreen) break;
      onScreen.append(shown->presentingViewController());
    }
    const bool stackCovered = !onScreen.contains(navigation);
    if (!stackCovered) onScreen.append(top);

    for (const QPointer<Screen>& controller : made) {
      if (!controller) continue;
      const bool inStack = stack.contains(controller.data());
      const bool presented = controller->presentingViewController() != nullptr;
      const auto state = controller->appearanceState();
      EXPECT_TRUE(state == ViewController::Appeared || state == ViewController::Disappeared)
          << controller->objectName().toStdString() << " is left between, in state " << int(state);
      EXPECT_EQ(state == ViewController::Appeared, onScreen.contains(controller.data()))
          << controller->objectName().toStdString() << " appeared";
      if (!controller->isViewLoaded()) continue;
      QWidget* view = controller->view();
      if (inStack && controller != top)
        EXPECT_FALSE(view->isVisible()) << controller->objectName().toStdString() << " below the top shows";
      if (!inStack && !presented)
        EXPECT_FALSE(view->isVisible()) << controller->objectName().toStdString() << " has gone but shows";
    }

    // The bar shows the top screen's item, with a back arrow below the root, hidden where the top
    // screen hides it.
    NavigationBar* bar = navigation->navigationBar();
    EXPECT_EQ(bar->topItem(), top->navigationItem());
    EXPECT_EQ(bar->displayedTitle(), top->title());
    EXPECT_EQ(bar->backButton()->isVisibleTo(bar), stack.size() > 1);
    const bool hidesBar = static_cast<Screen*>(top)->hidesBar();
    EXPECT_EQ(navigation->isNavigationBarHidden(), hidesBar);
    EXPECT_EQ(bar->isVisibleTo(navigation->view()), !hidesBar);
    if (!hidesBar) EXPECT_EQ(bar->geometry().top(), 0) << "the bar is left part way out";

    // The screen on top lies where it belongs, whole and opaque, and a tap reaches it.
    QWidget* topView = topMost == navigation ? top->view() : topMost->view();
    EXPECT_TRUE(topView->isVisible()) << topMost->objectName().toStdString();
    EXPECT_EQ(topView->x(), 0) << "left part way";
    if (topMost != navigation) EXPECT_EQ(topView->geometry(), screen.window().contentHost()->rect());
    EXPECT_EQ(View::alpha(topView), 1.0);
    EXPECT_TRUE(View::isUserInteractionEnabled(topView));
    QPoint middle = topView->mapTo(&screen.window(), topView->rect().center());
    QWidget* hit = screen.target(&screen.window(), middle);
    EXPECT_TRUE(hit == topView || topView->isAncestorOf(hit)) << "a tap in the middle misses the top screen";
    EXPECT_EQ(navigation->view()->isVisible(), !stackCovered);
  }
};

// One row of the table: the screens before, the transition that starts, the second step a person
// may take, and what the screens must be once all has settled.
struct Row {
  const char* name;
  QStringList before;
  std::function<void(InterruptedTransitions&)> start;
  std::function<void(InterruptedTransitions&)> secondStep;
  // What the steps leave, for the act at that moment of the transition.
  std::function<QString(Act, qint64 moment)> expected;
};

TEST_F(InterruptedTransitions, EveryWayBackOrForwardAtAnyMomentLeavesTheScreensWhole) {
  auto pushSecond = [](InterruptedTransitions& t) { t.navigation->pushViewController(t.make("S"), true); };
  auto presentSecond = [](InterruptedTransitions& t) { t.navigation->presentViewController(t.make("N"), true); };
  // After a push of P on R: a second push lands on it, a drag on the screens while they move turns
  // nothing, and every road back pops it.
  auto afterAPush = [](Act act, qint64) -> QString {
    switch (act) {
      case Act::SecondStep: return "R,P,S";
      case Act::EdgeSwipe: return "R,P";
      default: return "R";
    }
  };
  const Row rows[] = {
      {"a push of a screen that hides the bar", {"R"},
       [](InterruptedTransitions& t) { t.navigation->pushViewController(t.make("H", true), true); }, pushSecond,
       [](Act act, qint64 moment) -> QString {
         switch (act) {
           case Act::SecondStep: return "R,H,S";
           // Its back button goes with the bar, which slides out of reach within a few frames.
           case Act::BackButton: return moment < kTransitionMs / 2 ? "R" : "R,H";
           // A drag on the screens while they move turns nothing.
           case Act::EdgeSwipe: return "R,H";
           default: return "R";
         }
       }},
      {"a push", {"R"}, [](InterruptedTransitions& t) { t.navigation->pushViewController(t.make("P"), true); },
       pushSecond,
       afterAPush},
      {"a pop", {"R", "P"}, [](InterruptedTransitions& t) { t.navigation->popViewControllerAnimated(true); },
       pushSecond, [](Act act, qint64) -> QString { return act == Act::SecondStep ? "R,S" : "R"; }},
      {"a present", {"R"}, [](InterruptedTransitions& t) { t.navigation->presentViewController(t.make("M"), true); },
       presentSecond,
       [](Act act, qint64 moment) -> QString {
         switch (act) {
           case Act::SecondStep: return "R|M|N";
           // Its close button rises with it from below the window's edge.
           case Act::BackButton: return moment < kTransitionMs / 2 ? "R|M" : "R";
           case Act::EdgeSwipe: return "R|M";  // a swipe on the stack's root takes nothing back
           default: return "R";
         }
       }},
      {"a dismiss", {"R"},
       [](InterruptedTransitions& t) {
         t.navigation->presentViewController(t.make("M"), false);
         t.screen.advance(1000);
         t.navigation->dismissViewControllerAnimated(true);
       },
       presentSecond, [](Act act, qint64) -> QString { return act == Act::SecondStep ? "R|N" : "R"; }},
      // A popup that goes and, once gone, pushes a screen (a guide that leads on): the moments count
      // from the push, which begins in the same turn as the popup leaves.
      {"a dismiss and a push together", {"R"},
       [](InterruptedTransitions& t) {
         Screen* popup = t.makePopup("G");
         t.navigation->presentViewController(popup, false);
         t.screen.advance(1000);
         popup->dismissViewControllerAnimated(true, [&t] { t.navigation->pushViewController(t.make("P"), true); });
         t.screen.advance(kTransitionMs);
         ASSERT_EQ(t.state(), "R,P") << "the push begins as the popup leaves";
       },
       pushSecond,
       afterAPush},
      // A full-screen screen leaves and, in the same turn, a screen is pushed on the stack below it:
      // the pushed screen arrives with the stack, and the one it covers leaves with the screen above.
      {"a full-screen dismissal and a push together", {"R"},
       [](InterruptedTransitions& t) {
         t.navigation->presentViewController(t.make("M"), false);
         t.screen.advance(1000);
         t.navigation->dismissViewControllerAnimated(true);
         t.navigation->pushViewController(t.make("P"), true);
       },
       pushSecond,
       // The screen above is on its way out: Esc and its close button leave it going, and a drag on
       // the screens while they move turns nothing.
       [](Act act, qint64) -> QString { return act == Act::SecondStep ? "R,P,S" : "R,P"; }},
  };
  for (const Row& row : rows) {
    for (Act how : {Act::Escape, Act::BackButton, Act::EdgeSwipe, Act::SecondStep}) {
      for (qint64 moment : kMoments) {
        SCOPED_TRACE(std::string(row.name) + ", then " + nameOf(how) + " at " + std::to_string(moment) + " ms");
        showStack(row.before);
        row.start(*this);
        screen.advance(moment);
        act(how, [&] { row.secondStep(*this); });
        screen.advance(2000);
        EXPECT_EQ(state(), row.expected(how, moment));
        expectSettled();
        screen.window().setRootViewController(nullptr);
        screen.advance(0);
        made.clear();
      }
    }
  }
}

// A popup as the app's centred popups are made: presented over the screen without animation, a
// matte over all of it that closes it when tapped, and a button of its own at `button` (the popup
// covers the window, so its points are the window's).
class Popup : public ViewController {
 public:
  Popup(QStringList& acts, QRect button) : acts_(acts), button_(button) {
    setObjectName(QStringLiteral("popup"));
    setModalPresentationStyle(ModalPresentationOverCurrentContext);
  }
  void viewDidLoad() override {
    ViewController::viewDidLoad();
    auto* matte = new Button(view());
    matte->setGeometry(view()->rect());
    View::pinToSuperviewEdges(matte);
    matte->addTarget(ControlEventTouchUpInside, [this](Control*) {
      acts_.append(QStringLiteral("matte"));
      dismissViewControllerAnimated(false);
    }, this);
    auto* own = new Button(view());
    own->setGeometry(button_);
    own->addTarget(ControlEventTouchUpInside, [this](Control*) { acts_.append(QStringLiteral("popup's button")); }, this);
  }

 private:
  QStringList& acts_;
  const QRect button_;
};

// Hears what a person answers an action sheet.
struct SheetAnswers : ActionSheetDelegate {
  explicit SheetAnswers(QStringList& acts) : acts(acts) {}
  void actionSheetClickedButtonAtIndex(ActionSheet*, int index) override {
    acts.append(QStringLiteral("sheet answered %1").arg(index));
  }
  QStringList& acts;
};

// One row of the double-click table: the stack before, what the double click lands on (made ready
// by `prepare`, which answers the point in window points) and what is left once all has settled.
struct DoubleClickRow {
  const char* name;
  QStringList before;
  std::function<QPoint(InterruptedTransitions&, QStringList& acts, SheetAnswers& answers)> prepare;
  // The stack and the presented screens, with "+sheet" while an action sheet waits for its answer.
  QString expected;
  // What the controls under the clicks did.
  QStringList acts;
  // Quick clicks at one place: a double click, or three (the third a plain press to Qt).
  int clicks = 2;
};

// A double click through the window, its second click 50 or 150 ms after the first (Qt reads it as
// the second half of the double click), and a third click as quick after it: the first click acts,
// and the later ones, wherever they land now (on the bar that shows the new screen's items, on the
// screen that arrives, on a popup the first click opened, on a row that a control taking no more
// taps leaves uncovered), belong to what took the first click or to nothing.
TEST_F(InterruptedTransitions, ADoubleClickActsOnceOnBarsAndPopups) {
  // Where the bar shows the item on the right of `screen`, in window points.
  const auto itemPoint = [](InterruptedTransitions& t, ViewController* screen) {
    t.screen.advance(100);
    QWidget* item = screen->navigationItem()->rightBarButtonItem()->view();
    return item->mapTo(&t.screen.window(), item->rect().center());
  };
  // An item on the right of `screen`'s bar that does `action`; answers where the bar shows it.
  const auto barItem = [&itemPoint](InterruptedTransitions& t, ViewController* screen, std::function<void()> action) {
    screen->navigationItem()->setRightBarButtonItem(
        new BarButtonItem(QStringLiteral("item"), BarButtonItemStylePlain, std::move(action), screen));
    return itemPoint(t, screen);
  };
  // Every screen it pushes has the same item, in the same place, pushing the next one.
  std::function<void(InterruptedTransitions&, ViewController*, QStringList&)> pushesFromItsBar =
      [&](InterruptedTransitions& t, ViewController* screen, QStringList& acts) {
        auto* item = new BarButtonItem(QStringLiteral("item"), BarButtonItemStylePlain, [&t, &acts, &pushesFromItsBar] {
          acts.append(QStringLiteral("push"));
          Screen* next = t.make(QStringLiteral("S%1").arg(t.navigation->viewControllers().size()));
          pushesFromItsBar(t, next, acts);
          t.navigation->pushViewController(next, true);
        }, screen);
        screen->navigationItem()->setRightBarButtonItem(item);
      };
  // A button in the middle of the root screen that does `action` with its own middle (in window
  // points), which it answers.
  const auto button = [](InterruptedTransitions& t, std::function<void(QPoint)> action) {
    auto* control = new Button(t.navigation->topViewController()->view());
    control->setGeometry(20, 300, 335, 44);
    control->show();
    const QPoint middle = control->mapTo(&t.screen.window(), control->rect().center());
    control->addTarget(ControlEventTouchUpInside, [middle, action = std::move(action)](Control*) { action(middle); });
    return middle;
  };
  // A row-wide button, and over its right end a follow button that takes no taps once it has
  // followed, as a hot topic's "+ 关注" does; answers the follow button's middle.
  const auto followOverARow = [](InterruptedTransitions& t, QStringList& acts) {
    QWidget* view = t.navigation->topViewController()->view();
    auto* row = new Button(view);
    row->setGeometry(20, 300, 335, 44);
    row->addTarget(ControlEventTouchUpInside, [&acts](Control*) { acts.append(QStringLiteral("row")); });
    row->show();
    auto* follow = new Button(view);
    follow->setGeometry(290, 309, 54, 26);
    follow->addTarget(ControlEventTouchUpInside, [&acts, follow](Control*) {
      acts.append(QStringLiteral("follow"));
      View::setUserInteractionEnabled(follow, false);
    });
    follow->show();
    return follow->mapTo(&t.screen.window(), follow->rect().center());
  };
  const auto popupOver = [](InterruptedTransitions& t, QStringList& acts, QRect ownButton) {
    acts.append(QStringLiteral("popup"));
    t.navigation->presentViewController(new Popup(acts, ownButton), false);
  };
  const DoubleClickRow rows[] = {
      {"the back arrow with three screens stacked", {"R", "P", "Q"},
       [](InterruptedTransitions& t, QStringList&, SheetAnswers&) { return t.backArrow(); }, "R,P", {}},
      {"a bar item that pushes a screen with the same item", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         ViewController* root = t.navigation->topViewController();
         pushesFromItsBar(t, root, acts);
         return itemPoint(t, root);
       },
       "R,S1", {"push"}},
      {"a bar item that presents a screen", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         return barItem(t, t.navigation->topViewController(), [&t, &acts] {
           acts.append(QStringLiteral("present"));
           t.navigation->presentViewController(t.make(QStringLiteral("M")), true);
         });
       },
       "R|M", {"present"}},
      {"a button that opens a popup whose matte lies under the second click", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         return button(t, [&t, &acts, &popupOver](QPoint) { popupOver(t, acts, QRect(20, 100, 100, 44)); });
       },
       "R|popup", {"popup"}},
      {"a button that opens a popup whose own button lies under the second click", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         return button(t, [&t, &acts, &popupOver](QPoint middle) {
           popupOver(t, acts, QRect(middle - QPoint(50, 22), QSize(100, 44)));
         });
       },
       "R|popup", {"popup"}},
      {"a bar item that shows an action sheet", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers& answers) {
         ViewController* root = t.navigation->topViewController();
         return barItem(t, root, [root, &acts, &answers] {
           acts.append(QStringLiteral("sheet"));
           (new ActionSheet(QStringLiteral("sheet"), &answers, QStringLiteral("取消"), {}, {QStringLiteral("举报")}))
               ->showInView(root->view());
         });
       },
       "R+sheet", {"sheet"}},
      {"three clicks on a button that opens a popup whose matte lies under the later clicks", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         return button(t, [&t, &acts, &popupOver](QPoint) { popupOver(t, acts, QRect(20, 100, 100, 44)); });
       },
       "R|popup", {"popup"}, 3},
      {"three clicks on a button that opens a popup whose own button lies under the later clicks", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         return button(t, [&t, &acts, &popupOver](QPoint middle) {
           popupOver(t, acts, QRect(middle - QPoint(50, 22), QSize(100, 44)));
         });
       },
       "R|popup", {"popup"}, 3},
      {"a control that stops taking taps after the first click, over a row", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) { return followOverARow(t, acts); }, "R",
       {"follow"}},
      {"three clicks on a control that stops taking taps after the first click, over a row", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) { return followOverARow(t, acts); }, "R",
       {"follow"}, 3},
      {"a button that changes nothing hears both clicks", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         return button(t, [&acts](QPoint) { acts.append(QStringLiteral("tap")); });
       },
       "R", {"tap", "tap"}},
      {"a button that changes nothing hears all three clicks", {"R"},
       [&](InterruptedTransitions& t, QStringList& acts, SheetAnswers&) {
         return button(t, [&acts](QPoint) { acts.append(QStringLiteral("tap")); });
       },
       "R", {"tap", "tap", "tap"}, 3},
  };
  for (const DoubleClickRow& row : rows) {
    for (const qint64 gapMs : {50, 150}) {
      SCOPED_TRACE(std::string(row.name) + ", each click " + std::to_string(gapMs) + " ms after the one before");
      showStack(row.before);
      QStringList acts;
      SheetAnswers answers(acts);
      const QPoint point = row.prepare(*this, acts, answers);
      screen.clicks(&screen.window(), point, row.clicks, gapMs);
      screen.advance(2000);

      QString outcome = state();
      for (ActionSheet* sheet : screen.window().findChildren<ActionSheet*>())
        if (sheet->isWaitingForAnswer()) outcome += QStringLiteral("+sheet");
      EXPECT_EQ(outcome, row.expected);
      EXPECT_EQ(acts, row.acts);

      for (ActionSheet* sheet : screen.window().findChildren<ActionSheet*>()) sheet->dismissWithClickedButtonIndex(-1, false);
      screen.window().setRootViewController(nullptr);
      screen.advance(1000);
      made.clear();
    }
  }
}

// A click after the double-click interval is a click of its own: after a double click on the back
// arrow, a deliberate click goes back again, one within the interval does not; and Esc still takes
// away a popup that quick clicks left open.
TEST_F(InterruptedTransitions, AClickAfterTheDoubleClickIntervalActsAgain) {
  const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  const struct {
    const char* name;
    qint64 afterMs;
    QString expected;
  } rows[] = {
      {"just within the interval", interval - 10, "R,P"},
      {"at the interval", interval, "R"},
      {"a slow tap", interval + 300, "R"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    showStack({"R", "P", "Q"});
    screen.doubleClick(&screen.window(), backArrow());
    screen.advance(row.afterMs);
    screen.clicks(&screen.window(), backArrow(), 1);
    screen.advance(2000);
    EXPECT_EQ(state(), row.expected);
    screen.window().setRootViewController(nullptr);
    screen.advance(1000);
    made.clear();
  }

  showStack({"R"});
  QStringList acts;
  auto* opener = new Button(navigation->topViewController()->view());
  opener->setGeometry(20, 300, 335, 44);
  opener->addTarget(ControlEventTouchUpInside, [this, &acts](Control*) {
    navigation->presentViewController(new Popup(acts, QRect(20, 100, 100, 44)), false);
  });
  opener->show();
  screen.clicks(&screen.window(), opener->mapTo(&screen.window(), opener->rect().center()), 3);
  ASSERT_EQ(state(), "R|popup");
  screen.pressEscape();
  screen.advance(1000);
  EXPECT_EQ(state(), "R");
}

// The first tab's root: a pager of two pages, the first holding a row that opens a screen.
class PagedHome : public ViewController {
 public:
  explicit PagedHome(std::function<void(PagedHome*)> opens) : opens_(std::move(opens)) { setObjectName("R"); }
  ScreenPager* pager = nullptr;
  QWidget* row = nullptr;

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    pager = new ScreenPager(this, 2);
    auto* first = new ViewController;
    pager->addPage(first);
    pager->addPage(new ViewController);
    auto* button = new Button(first->view());
    button->setTitle(QStringLiteral("row"), ControlStateNormal);
    button->setGeometry(20, 100, 335, 44);
    button->addTarget(ControlEventTouchUpInside, [this](Control*) { opens_(this); }, this);
    row = button;
  }

 protected:
  void layoutChildViews() override {
    if (pager) pager->layout();
  }

 private:
  std::function<void(PagedHome*)> opens_;
};

enum class Touch { RowAgain, Tab, PagerDrag, TouchpadStroke, ShiftWheel };

const char* nameOf(Touch touch) {
  switch (touch) {
    case Touch::RowAgain: return "a tap on the row again";
    case Touch::Tab: return "a tap on the other tab";
    case Touch::PagerDrag: return "a drag on the pager";
    case Touch::TouchpadStroke: return "a sideways touchpad stroke on the pager";
    case Touch::ShiftWheel: return "Shift+wheel on the pager";
  }
  return "";
}

// Tabs over a stack whose root pages, as the client's home does; a tap on the row opens a screen.
struct TouchesWhileScreensMove : testing::Test {
  ScreenFixture screen;
  TabBarController* tabs = nullptr;
  NavigationController* navigation = nullptr;
  PagedHome* home = nullptr;
  QPointer<ViewController> otherTab;
  QList<QPointer<ViewController>> opened;

  void showTabs(bool presents) {
    home = new PagedHome([this, presents](PagedHome* from) {
      auto* screen = new Screen(presents ? QStringLiteral("M") : QStringLiteral("P"));
      opened.append(screen);
      if (presents)
        from->presentViewController(screen, true);
      else
        from->navigationController()->pushViewController(screen, true);
    });
    navigation = new NavigationController(home);
    otherTab = new Screen(QStringLiteral("T"));
    tabs = new TabBarController;
    tabs->setViewControllers({navigation, otherTab});
    screen.window().setRootViewController(tabs);
    screen.advance(1000);
  }

  QPoint inWindow(QWidget* view, QPoint point) { return view->mapTo(&screen.window(), point); }

  void touch(Touch how, QPoint rowPoint) {
    switch (how) {
      case Touch::RowAgain: screen.tap(&screen.window(), rowPoint); break;
      case Touch::Tab: {
        TabBar* bar = tabs->tabBar();
        screen.tap(&screen.window(), inWindow(bar, bar->tabRect(1).center()));
        break;
      }
      case Touch::PagerDrag: screen.drag(&screen.window(), {330, 400}, {40, 400}); break;
      // A stroke that marks no end, leftwards, in a few moves a frame apart.
      case Touch::TouchpadStroke:
        for (int step = 0; step < 4; ++step) {
          screen.wheel(&screen.window(), {330, 400}, {-120, 0}, {-60, 0});
          screen.advance(16);
        }
        break;
      case Touch::ShiftWheel: screen.wheel(&screen.window(), {330, 400}, {0, -120}, {}, Qt::ShiftModifier); break;
    }
  }

  // Each screen that shows has appeared, each that does not has disappeared, none is left between.
  void expectAppearanceAsShown() {
    QList<QPointer<ViewController>> all{tabs, navigation, home, otherTab};
    all.append(opened);
    for (const QPointer<ViewController>& controller : all) {
      if (!controller) continue;
      const auto state = controller->appearanceState();
      const std::string name = controller->objectName().isEmpty() ? controller->metaObject()->className()
                                                                  : controller->objectName().toStdString();
      EXPECT_TRUE(state == ViewController::Appeared || state == ViewController::Disappeared)
          << name << " is left between, in state " << int(state);
      const bool shows = controller->isViewLoaded() && controller->view()->isVisible();
      EXPECT_EQ(state == ViewController::Appeared, shows) << name << " appeared";
    }
  }
};

TEST_F(TouchesWhileScreensMove, OpenSwitchAndTurnNothingAndTheOpenedScreenIsOne) {
  for (const bool presents : {false, true}) {
    for (Touch how : {Touch::RowAgain, Touch::Tab, Touch::PagerDrag, Touch::TouchpadStroke, Touch::ShiftWheel}) {
      for (qint64 moment : kMoments) {
        SCOPED_TRACE(std::string(presents ? "a present" : "a push") + ", then " + nameOf(how) + " at " +
                     std::to_string(moment) + " ms");
        showTabs(presents);
        const QPoint rowPoint = inWindow(home->row, home->row->rect().center());
        screen.tap(&screen.window(), rowPoint);
        ASSERT_EQ(opened.size(), 1) << "the row opens its screen";
        screen.advance(moment);
        touch(how, rowPoint);
        screen.advance(2000);

        EXPECT_EQ(opened.size(), 1) << "screens opened";
        EXPECT_EQ(tabs->selectedIndex(), 0);
        EXPECT_EQ(home->pager->scrollView()->contentOffset().x(), 0) << "the pager turned";
        if (presents) {
          EXPECT_EQ(screen.window().topMostViewController(), opened.first().data());
          EXPECT_EQ(navigation->viewControllers().size(), 1);
        } else {
          EXPECT_EQ(navigation->viewControllers(), (QList<ViewController*>{home, opened.first().data()}));
          EXPECT_EQ(screen.window().topMostViewController(), tabs);
        }
        expectAppearanceAsShown();
        // One step back brings back the tab, which answers a tap.
        screen.pressEscape();
        screen.advance(2000);
        EXPECT_EQ(screen.window().topMostViewController(), tabs);
        EXPECT_EQ(navigation->topViewController(), home);
        expectAppearanceAsShown();
        touch(Touch::Tab, rowPoint);
        EXPECT_EQ(tabs->selectedIndex(), 1) << "the tab bar takes no tap";

        screen.window().setRootViewController(nullptr);
        screen.advance(0);
        opened.clear();
      }
    }
  }
}

// A turn of the wheel that begins while a screen leaves goes whole, also the part that comes once the
// pager below is in sight again and still: the screen slides down from over it, and the pager stays
// put. After a pause the next turn is the person's own and turns the pager.
TEST_F(TouchesWhileScreensMove, AWheelThatBeginsWhileAScreenLeavesTurnsNothingUntilItPauses) {
  // 30 frames: the screen has gone after 22 of them.
  constexpr int kFrames = 30;
  const QPoint onThePager(330, 400);
  const struct Case {
    const char* name;
    // The wheel event of frame `i`.
    std::function<void(ScreenFixture&, int i)> frame;
  } cases[] = {
      {"a touchpad stroke that marks no end",
       [&](ScreenFixture& screen, int) { screen.wheel(&screen.window(), onThePager, {-120, 0}, {-30, 0}); }},
      {"a touchpad stroke with its begin and end marks",
       [&](ScreenFixture& screen, int i) {
         const Qt::ScrollPhase phase = i == 0 ? Qt::ScrollBegin : i == kFrames - 1 ? Qt::ScrollEnd : Qt::ScrollUpdate;
         const QPoint delta = phase == Qt::ScrollUpdate ? QPoint(-30, 0) : QPoint();
         screen.wheel(&screen.window(), onThePager, delta * 4, delta, Qt::NoModifier, phase);
       }},
      {"Shift+wheel spun a notch every fourth frame",
       [&](ScreenFixture& screen, int i) {
         if (i % 4 == 0) screen.wheel(&screen.window(), onThePager, {0, -120}, {}, Qt::ShiftModifier);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showTabs(true);
    screen.tap(&screen.window(), inWindow(home->row, home->row->rect().center()));
    screen.advance(2000);
    ASSERT_EQ(screen.window().topMostViewController(), opened.first().data());
    screen.pressEscape();
    for (int i = 0; i < kFrames; ++i) {
      c.frame(screen, i);
      screen.advance(kFrameMs);
    }
    screen.advance(2000);
    ASSERT_EQ(screen.window().topMostViewController(), tabs) << "the screen has gone";
    EXPECT_EQ(home->pager->scrollView()->contentOffset().x(), 0) << "the pager turned";

    c.frame(screen, 0);
    c.frame(screen, 1);
    c.frame(screen, kFrames - 1);
    screen.advance(2000);
    EXPECT_EQ(home->pager->scrollView()->contentOffset().x(), 375) << "a turn after a pause";

    screen.window().setRootViewController(nullptr);
    screen.advance(0);
    opened.clear();
  }
}

}  // namespace
