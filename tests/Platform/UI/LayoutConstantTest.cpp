/*
 * Checks that a panel placed by an animated number keeps its place when the view is laid out
 * again, when the animation is replaced and when the screen is deleted. A small screen controller
 * holds the panel and one callback that turns the number into geometry; animation steps and layout
 * passes both place the panel through it. The tests move time forward by hand, in milliseconds,
 * and compare the panel's top with the view's height minus the number.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

namespace {

// Content in a layout, and a panel that slides up from the bottom edge by a constant: how far its
// top stands above the bottom.
class SlidingPanelScreen : public ViewController {
 public:
  static constexpr int kPanelHeight = 200;
  QWidget* panel = nullptr;
  LayoutConstant* shown = nullptr;
  int passes = 0;

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    auto* content = new QVBoxLayout(view());
    content->addWidget(new Label("content"));
    // A child of the view but not of its layout, so a layout pass leaves the geometry to the
    // callback below.
    panel = new QWidget(view());
    View::setBackgroundColor(panel, Qt::darkGray);
    // In a view 600 high, a distance of 0 puts the top at 600, out of sight, and 200 puts it at
    // 400, fully shown.
    shown = new LayoutConstant(this, 0, [this](qreal distance) {
      panel->setGeometry(0, view()->height() - qRound(distance), view()->width(), kPanelHeight);
    });
  }
  void viewDidLayoutSubviews() override {
    ViewController::viewDidLayoutSubviews();
    ++passes;
    // Needs `shown`, so viewDidLoad must have run before the first pass.
    shown->apply();
  }
};

struct SlidingPanel : testing::Test {
  ScreenFixture screen;
  SlidingPanelScreen* controller = new SlidingPanelScreen;
  QList<bool> completions;
  SlidingPanel() {
    controller->view()->setParent(screen.window().contentHost());
    controller->view()->setGeometry(0, 0, 375, 600);
    controller->view()->show();
    controller->layoutIfNeeded();
  }
  // Runs before the members are destroyed, so the screen still exists when the controller goes.
  ~SlidingPanel() override { delete controller; }
  int panelTop() const { return controller->panel->y(); }
  void resizeView(int height) { controller->view()->resize(375, height); }
};

TEST_F(SlidingPanel, ALayoutPassDuringTheAnimationKeepsThePanelWhereTheAnimationIs) {
  EXPECT_EQ(panelTop(), 600) << "hidden below the bottom edge";
  controller->shown->animateTo(SlidingPanelScreen::kPanelHeight, 0.3, [this](bool done) { completions.append(done); });
  screen.advance(150);
  // 150 ms into 0.3 s; only bounds are checked, so the test doesn't depend on the easing curve.
  const qreal halfway = controller->shown->constant();
  ASSERT_GT(halfway, 0);
  ASSERT_LT(halfway, SlidingPanelScreen::kPanelHeight);
  EXPECT_EQ(panelTop(), 600 - qRound(halfway));

  const int passes = controller->passes;
  resizeView(500);  // e.g. the keyboard or a bar changes the view's height
  ASSERT_GT(controller->passes, passes) << "a layout pass ran";
  EXPECT_EQ(panelTop(), 500 - qRound(halfway)) << "placed from the current value, not snapped back";

  // 150 + 300 ms is past the end, so the constant rests at 200 and the top at 500 - 200.
  screen.advance(300);
  EXPECT_EQ(completions, QList<bool>{true});
  EXPECT_EQ(panelTop(), 300);
  controller->layoutIfNeeded();
  resizeView(450);
  EXPECT_EQ(panelTop(), 250) << "the end value stays through later passes";
  EXPECT_FALSE(controller->shown->isAnimating());
}

TEST_F(SlidingPanel, SettingOrAnimatingAgainTakesOverFromWhereTheValueIs) {
  controller->shown->animateTo(200, 0.3, [this](bool done) { completions.append(done); });
  screen.advance(100);
  controller->shown->setConstant(50);
  EXPECT_EQ(completions, QList<bool>{false});
  EXPECT_EQ(panelTop(), 550);
  screen.advance(500);
  EXPECT_EQ(panelTop(), 550) << "the stopped animation moves nothing";

  controller->shown->animateTo(150, 0.3, [this](bool done) { completions.append(done); });
  screen.advance(50);
  const qreal reached = controller->shown->constant();
  EXPECT_GT(reached, 50);
  controller->shown->animateTo(0, 0.3, [this](bool done) { completions.append(done); });
  screen.advance(16);
  EXPECT_LT(controller->shown->constant(), reached) << "turned back from where it was";
  EXPECT_GT(controller->shown->constant(), 0);
  screen.advance(500);
  // One entry per animation: stopped by setConstant, replaced by the next animateTo, and run to
  // its end.
  EXPECT_EQ(completions, (QList<bool>{false, false, true}));
  EXPECT_EQ(panelTop(), 600);
}

TEST_F(SlidingPanel, AConstantTweensWithOtherValuesAndStopsWithItsScreen) {
  Animation::animate(0.25, {controller->shown->tweenTo(120), Tween::alpha(controller->panel, 0.5)});
  screen.advance(125);
  EXPECT_GT(View::alpha(controller->panel), 0.5);
  EXPECT_LT(View::alpha(controller->panel), 1.0);
  EXPECT_GT(panelTop(), 480);
  EXPECT_LT(panelTop(), 600);
  screen.advance(200);
  EXPECT_EQ(panelTop(), 480);
  EXPECT_EQ(View::alpha(controller->panel), 0.5);

  controller->shown->animateTo(0, 0.3, [this](bool done) { completions.append(done); });
  screen.advance(50);
  delete controller;
  // Keeps the fixture's destructor from deleting the controller twice. The completion captures the
  // fixture, not the controller, so it may still run.
  controller = nullptr;
  screen.advance(500);
  EXPECT_EQ(completions, QList<bool>{true}) << "the animation ran out, finding nothing left to move";
}

}  // namespace
