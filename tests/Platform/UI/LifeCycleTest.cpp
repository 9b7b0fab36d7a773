/*
 * Checks which appearance callbacks screens get, and in what order, when they are pushed, popped,
 * presented, dismissed or switched by tab. Recording controllers write their callbacks into one
 * shared journal, so a single list shows the order across screens. The table-driven test prepares
 * a state, lets it settle, clears the journal, acts, and compares the whole list. The separate
 * tests stop in the middle of a slide or resize the view to look at positions, sizes and the
 * navigation stack.
 */
#include "RecordingController.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

// The app's shape: a navigation controller whose root holds the tabs; screens are pushed on the
// navigation controller or presented over it.
struct Screens {
  ScreenFixture screen;
  QStringList journal;
  TabBarController* tabs = new TabBarController;
  NavigationController* navigation = new NavigationController(tabs);
  RecordingController* first = new RecordingController("T1", &journal);
  RecordingController* second = new RecordingController("T2", &journal);
  // QPointer turns null when the controller is deleted, for instance by its navigation controller,
  // so the destructor below can tell what is left to free.
  QPointer<RecordingController> pushed = new RecordingController("B", &journal);
  QPointer<RecordingController> presented = new RecordingController("C", &journal);

  // The first tab appears during this set-up; clearing the journal afterwards makes each test
  // start with T1 on screen and nothing recorded.
  Screens() {
    tabs->setViewControllers({first, second});
    screen.window().setRootViewController(navigation);
    screen.advance(0);
    journal.clear();
  }
  ~Screens() {
    // A controller that a test never pushed or presented has no parent to delete it. One with a
    // parent is left to that parent.
    for (ViewController* unused : {pushed.data(), presented.data()})
      if (unused && !unused->parent()) delete unused;
  }
};

// One row of the table: `prepare` may be empty, and `expected` is the complete journal of `act`,
// so an extra callback fails the case just as a missing one does.
struct LifeCycleCase {
  const char* name;
  std::function<void(Screens&)> prepare;  // untraced set-up
  std::function<void(Screens&)> act;
  QStringList expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const LifeCycleCase& c, std::ostream* os) { *os << c.name; }

class LifeCycleOrder : public testing::TestWithParam<LifeCycleCase> {};

TEST_P(LifeCycleOrder, CallbacksComeInThePlatformsOrder) {
  const LifeCycleCase& c = GetParam();
  Screens s;
  if (c.prepare) {
    c.prepare(s);
    // Lets the prepared transition finish first; otherwise its late callbacks would land in the
    // journal of the step under test.
    s.screen.advance(1000);
    s.journal.clear();
  }
  c.act(s);
  s.screen.advance(1000);
  EXPECT_EQ(s.journal, c.expected) << c.name;
}

// Builds a step that serves both as `act` and as `prepare`. The completion writes to the same
// journal as the callbacks, which fixes its place after C.viewDidAppear; when used as `prepare`,
// that entry is cleared with the rest. It refers to `s`, which outlives it because the test
// advances time while `s` is in scope.
auto present(ModalPresentationStyle style, bool animated) {
  return [style, animated](Screens& s) {
    s.presented->setModalPresentationStyle(style);
    s.first->presentViewController(s.presented, animated, [&s] { s.journal.append("completion"); });
  };
}

// Presenting over the current context leaves T1 in view, so those rows hold no T1 callbacks,
// unlike the full screen ones. The two push rows expect the same list, since animation may change
// the timing but not the order. The memory warning row includes B and C although neither was ever
// shown, in the order the controllers were created.
INSTANTIATE_TEST_SUITE_P(
    Transitions, LifeCycleOrder,
    testing::Values(
        LifeCycleCase{"push animated", {}, [](Screens& s) { s.navigation->pushViewController(s.pushed, true); },
                      {"B.viewDidLoad", "T1.viewWillDisappear", "B.viewWillAppear", "T1.viewDidDisappear",
                       "B.viewDidAppear"}},
        LifeCycleCase{"push without animation", {}, [](Screens& s) { s.navigation->pushViewController(s.pushed, false); },
                      {"B.viewDidLoad", "T1.viewWillDisappear", "B.viewWillAppear", "T1.viewDidDisappear",
                       "B.viewDidAppear"}},
        LifeCycleCase{"pop animated", [](Screens& s) { s.navigation->pushViewController(s.pushed, false); },
                      [](Screens& s) { s.navigation->popViewControllerAnimated(true); },
                      {"B.viewWillDisappear", "T1.viewWillAppear", "B.viewDidDisappear", "T1.viewDidAppear"}},
        LifeCycleCase{"pop to root skips the screens in between",
                      [](Screens& s) {
                        // B is already covered by B2 when the pop starts, so it has no callbacks
                        // in the expected list.
                        s.navigation->pushViewController(s.pushed, false);
                        s.navigation->pushViewController(new RecordingController("B2", &s.journal), false);
                      },
                      [](Screens& s) { s.navigation->popToRootViewControllerAnimated(true); },
                      {"B2.viewWillDisappear", "T1.viewWillAppear", "B2.viewDidDisappear", "T1.viewDidAppear"}},
        LifeCycleCase{"present full screen", {}, present(ModalPresentationFullScreen, true),
                      {"C.viewDidLoad", "T1.viewWillDisappear", "C.viewWillAppear", "T1.viewDidDisappear",
                       "C.viewDidAppear", "completion"}},
        LifeCycleCase{"present over the current screen", {}, present(ModalPresentationOverCurrentContext, true),
                      {"C.viewDidLoad", "C.viewWillAppear", "C.viewDidAppear", "completion"}},
        LifeCycleCase{"dismiss full screen", present(ModalPresentationFullScreen, false),
                      [](Screens& s) { s.presented->dismissViewControllerAnimated(true); },
                      {"C.viewWillDisappear", "T1.viewWillAppear", "C.viewDidDisappear", "T1.viewDidAppear"}},
        LifeCycleCase{"dismiss over the current screen", present(ModalPresentationOverCurrentContext, false),
                      [](Screens& s) { s.first->dismissViewControllerAnimated(false); },
                      {"C.viewWillDisappear", "C.viewDidDisappear"}},
        LifeCycleCase{"tab switch", {}, [](Screens& s) { s.tabs->tapTab(1); },
                      {"T2.viewDidLoad", "T1.viewWillDisappear", "T2.viewWillAppear", "T1.viewDidDisappear",
                       "T2.viewDidAppear"}},
        LifeCycleCase{"memory warning reaches every screen", {}, [](Screens&) { ViewController::broadcastMemoryWarning(); },
                      {"T1.didReceiveMemoryWarning", "T2.didReceiveMemoryWarning", "B.didReceiveMemoryWarning",
                       "C.didReceiveMemoryWarning"}}),
    [](const testing::TestParamInfo<LifeCycleCase>& info) {
      std::string name = info.param.name;
      // Test names can't hold spaces or punctuation, so "push animated" becomes "push_animated".
      // The cast matters because isalnum is undefined for negative char values.
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(LifeCycle, AnimatedPushReportsDidAppearOnlyWhenTheSlideEnds) {
  Screens s;
  s.navigation->pushViewController(s.pushed, true);
  s.screen.advance(100);
  EXPECT_FALSE(s.journal.contains("B.viewDidAppear"));
  // The new screen is still to the right of its final place, x = 0, but already partly inside the
  // window.
  const int midway = s.pushed->view()->x();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, s.screen.window().width());
  // The duration is in seconds and advance takes milliseconds. With the 100 ms already spent, this
  // goes past the end of the slide.
  s.screen.advance(ViewController::kTransitionDuration * 1000);
  EXPECT_TRUE(s.journal.contains("B.viewDidAppear"));
  EXPECT_EQ(s.pushed->view()->x(), 0);
  EXPECT_EQ(s.navigation->topViewController(), s.pushed);
}

TEST(LifeCycle, SecondPushDuringAnAnimationFinishesTheFirst) {
  Screens s;
  auto* third = new RecordingController("B2", &s.journal);
  s.navigation->pushViewController(s.pushed, true);
  s.screen.advance(50);
  s.navigation->pushViewController(third, true);
  // Checked before time moves again: the second push itself must bring the first one to its end.
  EXPECT_TRUE(s.journal.contains("B.viewDidAppear"));
  s.screen.advance(1000);
  EXPECT_EQ(s.navigation->viewControllers(), (QList<ViewController*>{s.tabs, s.pushed, third}));
  EXPECT_EQ(s.pushed->appearanceState(), ViewController::Disappeared);
  EXPECT_EQ(third->appearanceState(), ViewController::Appeared);
}

TEST(LifeCycle, LayoutPassRunsWhenTheViewIsResized) {
  Screens s;
  s.navigation->pushViewController(s.pushed, false);
  // Only growth is checked, as hiding the bar may cause more than one pass.
  const int before = s.pushed->layoutPasses;
  s.navigation->setNavigationBarHidden(true);
  EXPECT_GT(s.pushed->layoutPasses, before);
  EXPECT_EQ(s.pushed->view()->height(), s.screen.window().height());
}

TEST(LifeCycle, TheBarSlidesAwayAndBackWhenAnimated) {
  Screens s;
  s.navigation->pushViewController(s.pushed, false);
  NavigationBar* bar = s.navigation->navigationBar();
  const int barHeight = NavigationBar::fullHeight();
  const int whole = s.screen.window().height();
  ASSERT_EQ(s.pushed->view()->height(), whole - barHeight);

  struct Step {
    bool hidden;
    int shownBarBottom;  // where the bar's bottom edge ends up
  };
  // The second step starts from the hidden bar the first one leaves, so the order of the two
  // matters.
  for (const Step& step : {Step{true, 0}, Step{false, barHeight}}) {
    s.navigation->setNavigationBarHidden(step.hidden, true);
    EXPECT_EQ(s.navigation->isNavigationBarHidden(), step.hidden) << "the state asked for, at once";
    s.screen.advance(100);  // half the slide
    EXPECT_TRUE(bar->isVisible()) << "midway";
    // QRect::bottom() is the last row inside, so the edge is one further: a bar 10 high at y = 0
    // has bottom() 9 and its edge at 10.
    EXPECT_GT(bar->geometry().bottom() + 1, 0) << "midway";
    EXPECT_LT(bar->geometry().bottom() + 1, barHeight) << "midway";
    EXPECT_EQ(s.pushed->view()->height(), whole - (bar->geometry().bottom() + 1)) << "the screen follows the bar";
    s.screen.advance(1000);
    EXPECT_EQ(bar->isVisible(), !step.hidden);
    if (!step.hidden) {
      EXPECT_EQ(bar->geometry().top(), 0);
    }
    // Hidden gives the screen the whole window; shown takes the bar's height off again.
    EXPECT_EQ(s.pushed->view()->height(), whole - step.shownBarBottom);
  }

  s.navigation->setNavigationBarHidden(true, false);
  EXPECT_FALSE(bar->isVisible()) << "not animated: at once";
  EXPECT_EQ(s.pushed->view()->height(), whole);
}

}  // namespace
