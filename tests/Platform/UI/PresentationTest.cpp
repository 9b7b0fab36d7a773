/*
 * Drives modal presentation, child transitions, the navigation stack and the storyboard registry
 * through a real window held by a ScreenFixture, checking links between controllers, appearance
 * states and painted pixels. Animations move on when a test calls advance() with milliseconds, so
 * a test can stop part way through a transition and look. Tests on the Presentation fixture start
 * from one root controller already set on the window, and several put a navigation controller in
 * its place first. Tests that loop over cases on that shared window bring it back to its starting
 * chain before the next pass, so the dismissal at the end of a loop body is part of the setup for
 * what follows. QPointer variables show when a screen has been deleted.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "RecordingController.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screenshot.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

// The colour the window shows at `point` (in points), read from a picture at the device scale.
QColor colourOnScreen(ScreenFixture& screen, QPoint point) {
  // The grabbed picture is measured in device pixels, so the point is scaled before the lookup: at
  // a ratio of 2, point (180, 300) is read from pixel (360, 600).
  const QImage picture = screen.window().grab().toImage();
  return picture.pixelColor((QPointF(point) * picture.devicePixelRatio()).toPoint());
}

// The duration is in seconds and advance() takes milliseconds, so half of it is duration × 1000 /
// 2; the cast drops any fraction of a millisecond.
constexpr qint64 kHalfTransitionMs = qint64(ViewController::kTransitionDuration * 500);

// GoogleTest builds this anew for each test, so no presented chain carries over from one test to
// another. The screen is declared before the root because its window must exist when the
// constructor body sets the root on it.
struct Presentation : testing::Test {
  ScreenFixture screen;
  ViewController* root = new ViewController;
  Presentation() { screen.window().setRootViewController(root); }
};

// With animation off the links are in place as soon as each call returns, so nothing here needs
// advance().
TEST_F(Presentation, ChainLinksPresenterAndPresentedBothWays) {
  auto* first = new ViewController;
  auto* second = new ViewController;
  root->presentViewController(first, false);
  first->presentViewController(second, false);
  EXPECT_EQ(root->presentedViewController(), first);
  EXPECT_EQ(first->presentingViewController(), root);
  EXPECT_EQ(first->presentedViewController(), second);
  EXPECT_EQ(second->presentingViewController(), first);
}

// The request is made on the inner screen, but the navigation controller around it becomes the
// presenter. Asking the inner screen for its presented controller still finds the sheet, so
// callers need not know which container did the work.
TEST_F(Presentation, ChildPresentsFromItsOutermostContainer) {
  auto* screenInStack = new ViewController;
  auto* navigation = new NavigationController(screenInStack);
  screen.window().setRootViewController(navigation);
  auto* sheet = new ViewController;
  screenInStack->presentViewController(sheet, false);
  EXPECT_EQ(sheet->presentingViewController(), navigation);
  EXPECT_EQ(screenInStack->presentedViewController(), sheet);
}

// Each pass hangs a chain of the given length on the root: at depth 3 every new screen is
// presented by the one before it. A single dismissal on the root takes the whole chain down, which
// the second pass relies on to start from a bare root.
TEST_F(Presentation, TopMostIsTheLastScreenOfTheRootsPresentedChain) {
  EXPECT_EQ(screen.window().topMostViewController(), root);
  for (int depth : {1, 3}) {
    ViewController* last = root;
    for (int i = 0; i < depth; ++i) {
      auto* next = new ViewController;
      last->presentViewController(next, false);
      last = next;
    }
    EXPECT_EQ(screen.window().topMostViewController(), last) << depth;
    root->dismissViewControllerAnimated(false);
    EXPECT_EQ(screen.window().topMostViewController(), root) << depth;
  }
  // A window without a root controller has no chain to follow, so the answer is null.
  Window empty;
  EXPECT_EQ(empty.topMostViewController(), nullptr);
}

TEST_F(Presentation, PresentingFromABusyPresenterGoesOnTopOfItsChain) {
  auto* screenInStack = new ViewController;
  auto* navigation = new NavigationController(screenInStack);
  screen.window().setRootViewController(navigation);
  auto* first = new ViewController;
  navigation->presentViewController(first, false);

  auto* second = new ViewController;
  bool completed = false;
  // The presenter resolves to the navigation controller, which already presents the first screen,
  // so the request moves up to the end of the chain: navigation, first, second. Without animation
  // the completion has run by the time the call returns.
  screenInStack->presentViewController(second, false, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(second->presentingViewController(), first);
  EXPECT_EQ(first->presentedViewController(), second);
  EXPECT_EQ(navigation->presentedViewController(), first) << "the chain below stays as it was";
  EXPECT_EQ(screen.window().topMostViewController(), second);
}

TEST_F(Presentation, PresentingWhileTheTopScreenIsLeavingEndsThatDismissalFirst) {
  QPointer<ViewController> leaving = new ViewController;
  root->presentViewController(leaving, false);
  int dismissals = 0;
  root->dismissViewControllerAnimated(true, [&] { ++dismissals; });
  // Stops half way through the dismissal, so the old screen is still on its way out when the next
  // one is presented.
  screen.advance(kHalfTransitionMs);

  auto* next = new ViewController;
  root->presentViewController(next, false);
  // Checked before time moves again: presenting has to finish the running dismissal and call its
  // completion within the call itself.
  EXPECT_EQ(dismissals, 1);
  EXPECT_EQ(next->presentingViewController(), root);
  // Runs well past the moment the old dismissal would have ended by itself, so a leftover of it
  // would show up as a second completion or as a missing new screen.
  screen.advance(1000);
  EXPECT_TRUE(leaving.isNull());
  EXPECT_EQ(root->presentedViewController(), next) << "the old dismissal must not take the new screen's place";
  EXPECT_EQ(dismissals, 1);
  EXPECT_TRUE(next->view()->isVisible());
}

// A second request while the screen leaves (a second tap on its close button) joins the running
// dismissal: both callers hear it once it has gone, and nothing of it is left to take away a screen
// presented after it.
TEST_F(Presentation, ASecondDismissalWhileOneRunsEndsWithItAndSparesTheNextScreen) {
  for (bool secondAnimated : {true, false}) {
    SCOPED_TRACE(secondAnimated ? "animated" : "at once");
    QPointer<ViewController> leaving = new ViewController;
    root->presentViewController(leaving, false);
    QStringList heard;
    root->dismissViewControllerAnimated(true, [&] { heard << "first"; });
    screen.advance(kHalfTransitionMs / 2);
    // The first request went to the presenter and this one goes to the leaving screen itself; both
    // must reach the same dismissal.
    leaving->dismissViewControllerAnimated(secondAnimated, [&] { heard << "second"; });
    if (!secondAnimated) EXPECT_EQ(heard, QStringList({"first", "second"})) << "at once ends the running one";
    // Brings the time since the first request to twice the half, one full transition: with a half
    // of 200 ms, 100 have passed and 300 follow. A second dismissal running its own full course
    // from the quarter mark would end later than this, so hearing both now shows that they were
    // joined.
    screen.advance(kHalfTransitionMs * 2 - kHalfTransitionMs / 2);
    EXPECT_EQ(heard, QStringList({"first", "second"}));

    auto* next = new ViewController;
    root->presentViewController(next, false);
    screen.advance(1000);
    EXPECT_TRUE(leaving.isNull());
    EXPECT_EQ(root->presentedViewController(), next);
    EXPECT_EQ(screen.window().topMostViewController(), next);
    EXPECT_EQ(next->appearanceState(), ViewController::Appeared);
    // Clears the root for the next pass, and shows that it still gets its appearance back after
    // the joined dismissals.
    root->dismissViewControllerAnimated(false);
    EXPECT_EQ(root->appearanceState(), ViewController::Appeared);
  }
}

// A screen that finds it has nothing to show leaves as soon as it has appeared, from the end of its
// own arrival: it goes, and the screen below is back whole.
class LeavesOnArrival : public ViewController {
 public:
  void viewDidAppear(bool animated) override {
    ViewController::viewDidAppear(animated);
    // Asks for the dismissal from inside the callback that ends the presentation, so the
    // transition code is re-entered before that callback has returned.
    dismissViewControllerAnimated(animated);
  }
};

TEST_F(Presentation, AScreenThatLeavesFromItsOwnDidAppearGoesAndTheOneBelowComesBack) {
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "at once");
    QPointer<ViewController> leaving = new LeavesOnArrival;
    root->presentViewController(leaving, animated);
    // Long enough for the arrival and the departure that follows it, since the second begins only
    // when the first has ended.
    screen.advance(2000);
    EXPECT_TRUE(leaving.isNull());
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(root->view()->isVisible());
    EXPECT_EQ(root->appearanceState(), ViewController::Appeared);
  }
}

TEST_F(Presentation, ScreensThatCannotBePresentedAreRefusedWithALogLine) {
  // This screen stays presented by the root through all the cases, and each refusal is checked to
  // leave that link as it was.
  auto* presented = new ViewController;
  root->presentViewController(presented, false);
  ViewController parentOfChild;
  auto* child = new ViewController;
  parentOfChild.addChildViewController(child);
  ViewController outsideAnyWindow;
  ViewController loose;

  const struct {
    const char* name;
    ViewController* presenter;
    ViewController* controller;
    const char* logSays;
  } cases[] = {
      {"already presented", root, presented, "already presented or is taken"},
      {"child of another controller", root, child, "already presented or is taken"},
      {"the window's root", presented, root, "already presented or is taken"},
      {"presenter in no window", &outsideAnyWindow, &loose, "is not in a window"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case makes the count of one line belong to that refusal alone.
    LogCapture log;
    bool completed = false;
    c.presenter->presentViewController(c.controller, false, [&] { completed = true; });
    // A refused request drops its completion, so a caller must not count on hearing back.
    EXPECT_FALSE(completed) << c.name;
    EXPECT_EQ(screen.window().topMostViewController(), presented) << c.name;
    EXPECT_EQ(presented->presentingViewController(), root) << c.name;
    ASSERT_EQ(log.lines.size(), 1) << c.name;
    EXPECT_TRUE(log.lines.first().contains(c.logSays)) << c.name << ": " << log.lines.first().toStdString();
  }
  // Refusal must also leave the rejected controllers alone: the child keeps its parent and the
  // loose one gains no presenter.
  EXPECT_EQ(child->parentViewController(), &parentOfChild);
  EXPECT_EQ(loose.presentingViewController(), nullptr);
}

TEST_F(Presentation, TransitionStylesSlideOrFadeThePresentedScreenInAndOut) {
  const struct {
    const char* name;
    ModalTransitionStyle style;
    bool animated;
  } cases[] = {
      {"cover vertical", ModalTransitionStyleCoverVertical, true},
      {"cross-dissolve", ModalTransitionStyleCrossDissolve, true},
      {"no animation", ModalTransitionStyleCrossDissolve, false},
  };
  const QRect whole = screen.window().rect();
  for (const auto& c : cases) {
    QPointer<ViewController> top = new ViewController;
    top->setModalTransitionStyle(c.style);
    root->presentViewController(top, c.animated);
    QWidget* view = top->view();
    // The third case sets cross-dissolve but passes animated as false, so it expects neither
    // effect: the flag outweighs the style.
    const bool slides = c.animated && c.style == ModalTransitionStyleCoverVertical;
    const bool fades = c.animated && c.style == ModalTransitionStyleCrossDissolve;

    screen.advance(kHalfTransitionMs);
    // Comparing against the expected bool checks both directions: a cover-vertical screen must be
    // strictly between the edges, and a fading or unanimated one must not be displaced. The alpha
    // line does the same for fading, so no style may show the other's effect.
    EXPECT_EQ(view->y() > 0 && view->y() < whole.height(), slides) << c.name << " y " << view->y();
    EXPECT_EQ(View::alpha(view) > 0 && View::alpha(view) < 1, fades) << c.name << " alpha " << View::alpha(view);
    EXPECT_EQ(top->appearanceState(), c.animated ? ViewController::Appearing : ViewController::Appeared) << c.name;
    screen.advance(1000);
    EXPECT_EQ(view->geometry(), whole) << c.name;
    EXPECT_EQ(View::alpha(view), 1.0) << c.name;
    EXPECT_EQ(top->appearanceState(), ViewController::Appeared) << c.name;

    root->dismissViewControllerAnimated(c.animated);
    if (c.animated) {
      screen.advance(kHalfTransitionMs);
      // The view pointer is a plain one that dies with its controller, so the test has to stop
      // here if the screen has gone before the lines below use the view.
      ASSERT_FALSE(top.isNull()) << c.name;
      EXPECT_TRUE(view->isVisible()) << c.name << ": still leaving";
      EXPECT_EQ(view->y() > 0, slides) << c.name << " y " << view->y();
      EXPECT_EQ(View::alpha(view) < 1, fades) << c.name << " alpha " << View::alpha(view);
    }
    screen.advance(1000);
    EXPECT_TRUE(top.isNull()) << c.name;
    EXPECT_EQ(root->presentedViewController(), nullptr) << c.name;
  }
}

TEST_F(Presentation, FullScreenHidesTheScreenBelowAndTheOverStylesShowItThrough) {
  View::setBackgroundColor(root->view(), Qt::red);
  const struct {
    const char* name;
    ModalPresentationStyle style;
    QColor seen;  // in the middle of the window, where the presented plain view paints nothing of its own
  } cases[] = {
      {"full-screen", ModalPresentationFullScreen, Qt::white},
      {"over-full-screen", ModalPresentationOverFullScreen, Qt::red},
      {"over-current-context", ModalPresentationOverCurrentContext, Qt::red},
  };
  for (const auto& c : cases) {
    auto* top = new ViewController;
    top->setModalPresentationStyle(c.style);
    // The mark covers y 600 to 667 of the presented view. The probe at (180, 640) falls on it and
    // the one at (180, 300) lies well above it, so one point proves that the presented screen is
    // there and the other shows what is seen around it.
    auto* mark = new QWidget(top->view());
    View::setBackgroundColor(mark, Qt::blue);
    mark->setGeometry(0, 600, 375, 67);
    root->presentViewController(top, true);
    screen.advance(1000);
    // The screen below is really hidden under full-screen and stays visible under both over
    // styles, which is what lets its red come through.
    EXPECT_EQ(root->view()->isVisible(), c.style != ModalPresentationFullScreen) << c.name;
    EXPECT_EQ(top->view()->geometry(), screen.window().rect()) << c.name;
    screen.saveScreenshot(QStringLiteral("presented-%1").arg(c.name));
    EXPECT_EQ(colourOnScreen(screen, {180, 300}), c.seen) << c.name;
    EXPECT_EQ(colourOnScreen(screen, {180, 640}), QColor(Qt::blue)) << c.name << ": the presented screen's own view";
    root->dismissViewControllerAnimated(true);
    screen.advance(1000);
    EXPECT_TRUE(root->view()->isVisible()) << c.name;
    EXPECT_EQ(root->presentedViewController(), nullptr) << c.name;
  }
}

TEST(PlainView, IsWhiteExceptOverOtherScreensAndTheWindowIsWhiteWhereNothingPaints) {
  const struct {
    ModalPresentationStyle style;
    QColor seen;
  } cases[] = {
      {ModalPresentationFullScreen, Qt::white},
      {ModalPresentationOverFullScreen, Qt::transparent},
      {ModalPresentationOverCurrentContext, Qt::transparent},
  };
  for (const auto& c : cases) {
    ViewController controller;
    controller.setModalPresentationStyle(c.style);
    controller.view()->resize(40, 40);
    const QImage picture = Screenshot::screenshot(controller.view());
    // The view is rendered by itself, in no window, so a see-through background comes out as alpha
    // 0. Both colours are compared as packed 8-bit ARGB values, alpha included.
    EXPECT_EQ(picture.pixelColor(QPoint(20, 20) * picture.devicePixelRatio()).rgba(), c.seen.rgba()) << c.style;
  }
  // A window with no controller set at all, so the white read here comes from the window itself.
  ScreenFixture screen;
  EXPECT_EQ(colourOnScreen(screen, {180, 300}), QColor(Qt::white));
}

TEST(ChildTransition, SwapsTheChildrensViewsAndTellsBothAroundIt) {
  const struct {
    const char* name;
    int options;
    bool onScreen;
  } cases[] = {
      {"cross-dissolve", ViewAnimationOptionTransitionCrossDissolve, true},
      {"none", ViewAnimationOptionTransitionNone, true},
      {"parent off screen", ViewAnimationOptionTransitionCrossDissolve, false},
  };
  for (const auto& c : cases) {
    ScreenFixture screen;
    QStringList journal;
    auto* parent = new ViewController;
    auto* from = new RecordingController("from", &journal);
    auto* to = new RecordingController("to", &journal);
    parent->addChildViewController(from);
    parent->addChildViewController(to);
    const QRect place(10, 100, 200, 300);
    from->view()->setParent(parent->view());
    from->view()->setGeometry(place);
    from->view()->show();
    View::setBackgroundColor(from->view(), Qt::red);
    from->didMoveToParentViewController(parent);
    if (c.onScreen) screen.window().setRootViewController(parent);
    // Drops the calls caused by the setup, such as the loading of the first child's view, so the
    // journal holds just what the transition brings about.
    journal.clear();

    bool animationsRan = false;
    QList<bool> completions;
    parent->transitionFromViewController(
        from, to, 0.5, c.options,
        [&] {
          animationsRan = true;
          View::setBackgroundColor(to->view(), Qt::blue);
        },
        [&](bool finished) { completions.append(finished); });
    // The block has run by the time the call returns, even for a parent that is off screen.
    EXPECT_TRUE(animationsRan) << c.name;
    EXPECT_EQ(to->view()->parentWidget(), parent->view()) << c.name;
    EXPECT_EQ(to->view()->geometry(), place) << c.name;
    // The views change places at once, not at the end: the new one has the old one's geometry and
    // the old one has left the parent. The red still seen half way through a cross-dissolve
    // therefore does not come from the old view sitting in the parent.
    EXPECT_EQ(from->view()->parentWidget(), nullptr) << c.name;
    // The new child's view was not asked for during setup, so it loads within the transition in
    // each case. Appearance calls are added only when the parent is on screen, and the load then
    // falls between the old child's call and the new child's.
    const QStringList begun = c.onScreen ? QStringList{"from.viewWillDisappear", "to.viewDidLoad", "to.viewWillAppear"}
                                         : QStringList{"to.viewDidLoad"};
    EXPECT_EQ(journal, begun) << c.name;

    // Half of the 0.5 seconds. The completion waits for the duration to pass even where nothing is
    // animated or the parent is off screen.
    screen.advance(250);
    EXPECT_TRUE(completions.isEmpty()) << c.name;
    if (c.onScreen) {
      // Half way through a cross-dissolve the old red still shows through the new blue.
      const QColor halfWay = colourOnScreen(screen, place.center());
      EXPECT_EQ(halfWay.red() > 0 && halfWay.blue() > 0, c.options == ViewAnimationOptionTransitionCrossDissolve)
          << c.name << " " << halfWay.name().toStdString();
    }
    screen.advance(1000);
    EXPECT_EQ(completions, QList<bool>{true}) << c.name;
    const QStringList ended = c.onScreen ? begun + QStringList{"from.viewDidDisappear", "to.viewDidAppear"} : begun;
    EXPECT_EQ(journal, ended) << c.name;
    if (c.onScreen) {
      EXPECT_EQ(colourOnScreen(screen, place.center()), QColor(Qt::blue)) << c.name;
    } else {
      // This parent was never given to a window, so the test deletes it itself.
      delete parent;
    }
  }
}

TEST(ChildTransition, ANewTransitionFinishesTheRunningOneAndWrongPairsAreRefused) {
  ScreenFixture screen;
  auto* parent = new ViewController;
  screen.window().setRootViewController(parent);
  auto* first = new ViewController;
  auto* second = new ViewController;
  parent->addChildViewController(first);
  parent->addChildViewController(second);
  first->view()->setParent(parent->view());
  first->view()->show();
  first->didMoveToParentViewController(parent);

  QList<bool> completions;
  auto record = [&](bool finished) { completions.append(finished); };
  parent->transitionFromViewController(first, second, 0.5, ViewAnimationOptionTransitionCrossDissolve, {}, record);
  screen.advance(100);
  // Reverses the swap 100 ms into a 500 ms transition. The running one is ended inside this call
  // and reports false; the new one reports true after its own time, giving false then true.
  parent->transitionFromViewController(second, first, 0.5, ViewAnimationOptionTransitionCrossDissolve, {}, record);
  EXPECT_EQ(completions, QList<bool>{false});
  screen.advance(1000);
  EXPECT_EQ(completions, (QList<bool>{false, true}));
  EXPECT_EQ(first->appearanceState(), ViewController::Appeared);
  EXPECT_EQ(second->appearanceState(), ViewController::Disappeared);
  EXPECT_EQ(first->view()->parentWidget(), parent->view());

  // The refusals run with the first child on screen and the second one's view out of the parent
  // after the swap back. That state makes the last case below fail on the missing superview
  // although both controllers are children.
  ViewController stranger;
  const struct {
    const char* name;
    ViewController* from;
    ViewController* to;
  } refused[] = {
      {"to is no child", first, &stranger},
      {"from is no child", &stranger, second},
      {"from and to are one", first, first},
      {"from's view is in no superview", second, first},
  };
  for (const auto& r : refused) {
    LogCapture log;
    completions.clear();
    parent->transitionFromViewController(r.from, r.to, 0.5, ViewAnimationOptionTransitionNone, {}, record);
    // Time passes before the check so that a completion arriving late would be caught as well as
    // one called at once.
    screen.advance(1000);
    EXPECT_TRUE(completions.isEmpty()) << r.name;
    EXPECT_EQ(log.lines.size(), 1) << r.name;
    EXPECT_EQ(first->view()->parentWidget(), parent->view()) << r.name;
    EXPECT_EQ(first->appearanceState(), ViewController::Appeared) << r.name;
  }
}

// A page switch while the container still slides in: both children hear their calls, whether the
// switch ends after the container has arrived or before.
TEST_F(Presentation, ChildrenSwappedWhileTheirParentSlidesInHearTheirCalls) {
  const struct {
    const char* name;
    double duration;
    int options;
  } cases[] = {
      {"cross-dissolve outlasting the slide-in", 0.5, ViewAnimationOptionTransitionCrossDissolve},
      {"a swap ending within the slide-in", 0.05, ViewAnimationOptionTransitionNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList journal;
    auto* parent = new ViewController;
    auto* from = new RecordingController("from", &journal);
    auto* to = new RecordingController("to", &journal);
    parent->addChildViewController(from);
    parent->addChildViewController(to);
    from->view()->setParent(parent->view());
    from->view()->show();
    from->didMoveToParentViewController(parent);
    // Loads the view ahead of time, so no viewDidLoad entry lands among the appearance calls
    // compared below.
    to->view();
    journal.clear();

    root->presentViewController(parent, true);
    // A quarter of the slide-in has passed, so the container is still appearing, as the next line
    // requires before the swap may start.
    screen.advance(kHalfTransitionMs / 2);
    ASSERT_EQ(parent->appearanceState(), ViewController::Appearing);
    parent->transitionFromViewController(from, to, c.duration, c.options, {}, {});
    // The first child was told it would appear when the container began to slide in, and is now
    // told it will disappear without a viewDidAppear in between.
    EXPECT_EQ(journal, (QStringList{"from.viewWillAppear", "from.viewWillDisappear", "to.viewWillAppear"}));
    screen.advance(1000);
    // The closing calls and their order are the same in both cases, whether the container's
    // arrival or the swap ends first, and the first child still gets no viewDidAppear.
    EXPECT_EQ(journal, (QStringList{"from.viewWillAppear", "from.viewWillDisappear", "to.viewWillAppear",
                                    "from.viewDidDisappear", "to.viewDidAppear"}));
    EXPECT_EQ(parent->appearanceState(), ViewController::Appeared);
    EXPECT_EQ(from->appearanceState(), ViewController::Disappeared);
    EXPECT_EQ(to->appearanceState(), ViewController::Appeared);
    // Frees the root for the next pass while the journal, whose address the two children were
    // given, is still in scope.
    root->dismissViewControllerAnimated(false);
    screen.advance(100);
  }
}

TEST_F(Presentation, DeletingAFullScreenPresentedScreenBringsTheOneBelowBack) {
  auto* top = new ViewController;
  root->presentViewController(top, false);
  ASSERT_FALSE(root->view()->isVisible());
  // Deletes the controller directly with no dismissal. The screen below must be visible again and
  // the root's link cleared by the time the destructor returns, as no time is advanced before the
  // checks.
  delete top;
  EXPECT_TRUE(root->view()->isVisible());
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(Presentation, DismissingTheMiddleOfAChainTakesEverythingAboveWithIt) {
  auto* first = new ViewController;
  QPointer<ViewController> second = new ViewController;
  root->presentViewController(first, false);
  first->presentViewController(second, false);
  int completions = 0;
  // Dismissing on the root removes the first screen, and the second goes with it because the first
  // presents it. The completion runs once for the whole chain, not once for each screen.
  root->dismissViewControllerAnimated(true, [&] { ++completions; });
  screen.advance(1000);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_TRUE(second.isNull()) << "an unowned presented screen goes once dismissed";
}

TEST_F(Presentation, PoppedScreenIsDeletedUnlessSomethingElseOwnsIt) {
  auto* navigation = new NavigationController(new ViewController);
  screen.window().setRootViewController(navigation);
  QObject owner;
  QPointer<ViewController> unowned = new ViewController;
  // This screen has a QObject parent and the other has none; that difference decides which of them
  // survives the pop.
  QPointer<ViewController> owned = new ViewController(&owner);
  navigation->pushViewController(owned, false);
  navigation->pushViewController(unowned, false);
  navigation->popToRootViewControllerAnimated(false);
  // Moves the clock by nothing, but the deletion is checked only after this call, so it need not
  // have happened inside the pop itself.
  screen.advance(0);
  EXPECT_TRUE(unowned.isNull());
  ASSERT_FALSE(owned.isNull());
  EXPECT_EQ(owned->parent(), &owner);
  navigation->pushViewController(owned, false);  // a kept screen can be shown again
  EXPECT_EQ(navigation->topViewController(), owned);
}

TEST_F(Presentation, PushingAScreenTwiceIsRefused) {
  LogCapture log;
  auto* navigation = new NavigationController(new ViewController);
  screen.window().setRootViewController(navigation);
  auto* pushed = new ViewController;
  navigation->pushViewController(pushed, false);
  // The stack keeps its first screen and one entry for the pushed one, so its size stays 2, and
  // the single log line comes from this refused push.
  navigation->pushViewController(pushed, false);
  EXPECT_EQ(navigation->viewControllers().size(), 2);
  EXPECT_EQ(log.lines.size(), 1);
}

TEST(Storyboard, MakesScreensByIdentifierAndALaterRegistrationReplacesTheEarlier) {
  LogCapture log;
  Storyboard& board = Storyboard::storyboardWithName("Registrations");
  // An unknown identifier gives null and one log line, so callers have to check the result.
  EXPECT_EQ(board.instantiateViewControllerWithIdentifier("NoSuchActivity"), nullptr);
  EXPECT_EQ(log.lines.size(), 1);

  // Two separate types make the dynamic_cast checks tell which registration built the screen, as
  // neither type can be cast to the other.
  struct StandIn : ViewController {};
  struct WelfareScreen : ViewController {};
  board.registerClass<StandIn>("WelfareActivity");
  // The screen comes back without an owner here, so the unique_ptr deletes it at the end of the
  // test.
  std::unique_ptr<ViewController> first(board.instantiateViewControllerWithIdentifier("WelfareActivity"));
  EXPECT_NE(dynamic_cast<StandIn*>(first.get()), nullptr);

  board.registerClass<WelfareScreen>("WelfareActivity");
  std::unique_ptr<ViewController> real(board.instantiateViewControllerWithIdentifier("WelfareActivity"));
  EXPECT_NE(dynamic_cast<WelfareScreen*>(real.get()), nullptr);
  // Registering the same identifier twice leaves one entry, and the failed lookup above has not
  // added one.
  EXPECT_EQ(board.identifiers(), QStringList{"WelfareActivity"});
}

}  // namespace
