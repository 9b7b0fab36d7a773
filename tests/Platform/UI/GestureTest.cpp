#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/ScreenEdgePanGestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/ViewControllerRules.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>

#include <memory>

namespace {

struct Gestures : testing::Test {
  ScreenFixture screen;
  QWidget* area = new QWidget(screen.window().contentHost());
  QStringList seen;
  Gestures() {
    area->setGeometry(0, 100, 300, 300);
    area->show();
  }
  void record(GestureRecognizer* recognizer, const QString& name) {
    recognizer->addTarget([this, name](GestureRecognizer* r) { seen.append(name + ":" + QString::number(r->state())); });
  }
  // A shown button at (10, 10) in the area that writes the name of each of its control events into `events`.
  Button* buttonRecordingEvents(QStringList& events) {
    auto* button = new Button(area);
    button->setGeometry(10, 10, 80, 40);
    button->show();
    for (auto [event, name] : {std::pair{ControlEventTouchDown, "down"}, std::pair{ControlEventTouchDownRepeat, "repeat"},
                               std::pair{ControlEventTouchUpInside, "up-inside"}, std::pair{ControlEventTouchUpOutside, "up-outside"}})
      button->addTarget(event, [&events, name = QString(name)](Control*) { events.append(name); });
    return button;
  }
};

TEST_F(Gestures, SingleTapWaitsForTheDoubleTapToFail) {
  auto* single = new TapGestureRecognizer(area);
  auto* twice = new TapGestureRecognizer(area);
  twice->setNumberOfTapsRequired(2);
  single->requireGestureRecognizerToFail(twice);
  single->attachTo(area);
  twice->attachTo(area);
  record(single, "single");
  record(twice, "double");

  screen.tap(area, {50, 50});
  EXPECT_TRUE(seen.isEmpty()) << "a lone tap is not reported before the double tap has given up";
  screen.advance(TapGestureRecognizer::kMaxGapMs);
  EXPECT_EQ(seen, QStringList{"single:3"});

  seen.clear();
  screen.tap(area, {50, 50});
  screen.advance(100);
  screen.tap(area, {52, 51});
  screen.advance(1000);
  EXPECT_EQ(seen, QStringList{"double:3"});
}

TEST_F(Gestures, LongPressBeginsAfterItsMinimumDurationAndFollowsTheFinger) {
  auto* press = new LongPressGestureRecognizer(area);
  press->setMinimumPressDuration(0.5);
  press->attachTo(area);
  record(press, "long");

  screen.press(area, {50, 50});
  screen.advance(499);
  EXPECT_TRUE(seen.isEmpty());
  screen.advance(1);
  screen.move(area, {80, 50});
  screen.release(area, {80, 50});
  EXPECT_EQ(seen, (QStringList{"long:1", "long:2", "long:3"}));

  seen.clear();
  screen.press(area, {50, 50});
  screen.move(area, {70, 50});  // moved too far before the time was up
  screen.advance(1000);
  screen.release(area, {70, 50});
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(Gestures, PanReportsTranslationAndVelocity) {
  auto* pan = new PanGestureRecognizer(area);
  pan->attachTo(area);
  QPointF translation, velocity;
  pan->addTarget([&](GestureRecognizer*) {
    seen.append(QString::number(pan->state()));
    translation = pan->translationInView();
    velocity = pan->velocityInView();
  });
  screen.drag(area, {20, 20}, {120, 20}, 10, 10);  // 100 points in 100 ms
  EXPECT_EQ(seen.first(), "1");
  EXPECT_EQ(seen.last(), "3");
  EXPECT_EQ(translation, QPointF(100, 0));
  EXPECT_NEAR(velocity.x(), 1000, 1);
  EXPECT_NEAR(velocity.y(), 0, 1);
}

TEST_F(Gestures, ControlsSendTouchDownRepeatAndTouchUpInside) {
  QStringList events;
  auto* button = buttonRecordingEvents(events);

  screen.tap(button, {5, 5});
  screen.advance(100);
  screen.tap(button, {6, 6});
  EXPECT_EQ(events, (QStringList{"down", "up-inside", "down", "repeat", "up-inside"}));

  events.clear();
  screen.advance(1000);
  screen.press(button, {5, 5});
  screen.release(button, {5 + 80 + Control::kTouchSlop + 1, 5});
  EXPECT_EQ(events, (QStringList{"down", "up-outside"})) << "a slow second tap is not a repeat";
}

// A real double click reaches a widget as a press, a release and then the platform's double-click
// event in place of the second press: the second tap must still count.
TEST_F(Gestures, ADoubleClickThroughTheWindowIsTwoTaps) {
  QStringList events;
  auto* button = buttonRecordingEvents(events);
  auto* twice = new TapGestureRecognizer(area);
  twice->setNumberOfTapsRequired(2);
  twice->attachTo(area);
  record(twice, "double");

  QWindow* window = screen.window().windowHandle();
  QTest::mouseDClick(window, Qt::LeftButton, {}, button->mapTo(&screen.window(), QPoint(20, 20)));
  EXPECT_EQ(events, (QStringList{"down", "up-inside", "down", "repeat", "up-inside"}));

  QTest::mouseDClick(window, Qt::LeftButton, {}, area->mapTo(&screen.window(), QPoint(200, 200)));
  screen.advance(1000);
  EXPECT_EQ(seen, QStringList{"double:3"});
}

// Writes each mouse event it gets, with the virtual time it came at.
class MouseEventLog : public QWidget {
 public:
  MouseEventLog(QWidget* parent, ScreenFixture& screen) : QWidget(parent), screen_(screen) {}
  QStringList events;

 protected:
  bool event(QEvent* event) override {
    static const QHash<QEvent::Type, QString> names{{QEvent::MouseButtonPress, "press"},
                                                    {QEvent::MouseButtonRelease, "release"},
                                                    {QEvent::MouseButtonDblClick, "double"}};
    if (names.contains(event->type()))
      events.append(names.value(event->type()) + "@" + QString::number(screen_.clock().nowMs()));
    return QWidget::event(event);
  }

 private:
  ScreenFixture& screen_;
};

// The fixture's double click is Qt's own: the second press comes as the platform's double-click
// event, `gapMs` after the first on the clock; a gap longer than Qt's interval is two clicks. A
// control under it hears the second press as a repeat.
TEST_F(Gestures, TheFixturesDoubleClickIsADoubleClickToQt) {
  auto* log = new MouseEventLog(area, screen);
  log->setGeometry(100, 100, 80, 80);
  log->show();
  const auto at = [](const char* event, qint64 ms) { return event + QStringLiteral("@") + QString::number(ms); };
  // A pointer move queued with the window system beforehand, away from the point (as moving the
  // pointer in code queues one), must not come between the clicks: Qt ends a double click there.
  const QPoint pointer = QCursor::pos();
  QCursor::setPos(screen.window().mapToGlobal(QPoint(5, 5)));
  qint64 start = screen.clock().nowMs();
  screen.doubleClick(log, {40, 40});
  QCursor::setPos(pointer);
  EXPECT_EQ(log->events, (QStringList{at("press", start), at("release", start), at("double", start + 50),
                                      at("release", start + 50)}));

  log->events.clear();
  screen.advance(1000);
  const int slowGap = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100;
  start = screen.clock().nowMs();
  screen.doubleClick(log, {40, 40}, slowGap);
  EXPECT_EQ(log->events, (QStringList{at("press", start), at("release", start), at("press", start + slowGap),
                                      at("release", start + slowGap)}))
      << "the second press is stamped with the gap";

  QStringList events;
  auto* button = buttonRecordingEvents(events);
  screen.advance(1000);
  screen.doubleClick(button, {20, 20});
  EXPECT_EQ(events, (QStringList{"down", "up-inside", "down", "repeat", "up-inside"}));
}

TEST_F(Gestures, TapOnAButtonBelongsToTheButtonAndAPanCancelsIt) {
  auto* tap = new TapGestureRecognizer(area);
  tap->attachTo(area);
  record(tap, "tap");
  auto* pan = new PanGestureRecognizer(area);
  pan->attachTo(area);
  auto* button = new Button(area);
  button->setGeometry(10, 10, 80, 40);
  button->show();
  QStringList events;
  button->addTarget(ControlEventTouchUpInside, [&](Control*) { events.append("up-inside"); });
  button->addTarget(ControlEventTouchCancel, [&](Control*) { events.append("cancel"); });

  screen.tap(button, {20, 20});
  EXPECT_EQ(events, QStringList{"up-inside"});
  EXPECT_TRUE(seen.isEmpty());

  events.clear();
  screen.drag(button, {20, 20}, {60, 20}, 4);
  EXPECT_EQ(events, QStringList{"cancel"}) << "the pan took the touch: no touch-up-inside";
}

TEST_F(Gestures, TouchScreenTouchesAreRecognizedLikeTheMouse) {
  auto* tap = new TapGestureRecognizer(area);
  tap->attachTo(area);
  record(tap, "tap");
  // The test owns the device it creates; deleting it also unregisters it.
  const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
  QTest::touchEvent(&screen.window(), device.get()).press(0, area->mapTo(&screen.window(), QPoint(40, 40)));
  QTest::touchEvent(&screen.window(), device.get()).release(0, area->mapTo(&screen.window(), QPoint(40, 40)));
  EXPECT_EQ(seen, QStringList{"tap:3"});
}

// The app's rule: the edge swipe goes back only from screens that are not roots.
struct OnlyNonRootsSwipeBack : ViewControllerRules {
  void viewDidLayoutSubviews(ViewController* controller) override {
    if (NavigationController* navigation = controller->navigationController())
      navigation->interactivePopGestureRecognizer()->setDelegate(controller);
  }
  bool gestureRecognizerShouldBegin(ViewController* controller, GestureRecognizer*) override {
    return !controller->isRootViewController();
  }
};

struct RootScreen : ViewController {
  bool isRootViewController() const override { return true; }
};

TEST(EdgeSwipe, GoesBackFromTheLeftEdgeOnlyWhereTheRulesAllow) {
  ScreenFixture screen;
  OnlyNonRootsSwipeBack rules;
  ViewController::setRules(&rules);
  auto* navigation = new NavigationController(new RootScreen);
  screen.window().setRootViewController(navigation);
  auto* pushed = new ViewController;
  navigation->pushViewController(pushed, false);
  QWidget* view = navigation->view();

  screen.drag(view, {100, 300}, {300, 300});  // not from the edge
  screen.advance(1000);
  EXPECT_EQ(navigation->topViewController(), pushed);

  screen.drag(view, {5, 300}, {200, 300});
  screen.advance(1000);
  EXPECT_EQ(navigation->viewControllers().size(), 1);

  screen.drag(view, {5, 300}, {200, 300});  // the root refuses
  screen.advance(1000);
  EXPECT_EQ(navigation->viewControllers().size(), 1);
  EXPECT_EQ(navigation->interactivePopGestureRecognizer()->state(), GestureRecognizerStateFailed);
  ViewController::setRules(nullptr);
}

// A screen that keeps something unsaved answers the back button with a question; the swipe is
// the same request to leave and must not go around it.
struct AsksBeforeLeaving : ViewController {
  int asked = 0;
  void goBackAction() override { ++asked; }
};

TEST(EdgeSwipe, LeavesThroughTheScreensOwnBackStep) {
  ScreenFixture screen;
  auto* navigation = new NavigationController(new RootScreen);
  screen.window().setRootViewController(navigation);
  auto* pushed = new AsksBeforeLeaving;
  navigation->pushViewController(pushed, false);

  screen.drag(navigation->view(), {5, 300}, {200, 300});
  screen.advance(1000);
  EXPECT_EQ(pushed->asked, 1);
  EXPECT_EQ(navigation->topViewController(), pushed) << "the screen decides whether it goes";
}

}  // namespace
