/*
 * Checks how a check box reacts to touches, which lifts count as taps, how it reports its value
 * and which pictures it draws. The fixture puts the box on a host widget that counts the presses
 * reaching it, and a block collects the values reported by touch. A tap is a press on the box's
 * middle and a lift at a chosen point, so the tests can vary the lift alone. The signal tests
 * watch values, disposal and completion, and the last two tests read pixels from the pictures.
 */
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NMCheckBoxView.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/View.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

// One flat colour, so a single pixel is enough to tell which picture is shown.
QPixmap filled(QColor color, QSize size = {30, 20}) {
  QPixmap pixmap(size);
  pixmap.fill(color);
  return pixmap;
}

// Counts the presses that reach it, to show what the check box passes on.
class PressCounter : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    event->accept();
  }
};

// Tells how many connections listen to the box's values.
class ProbedCheckBox : public NMCheckBoxView {
 public:
  using NMCheckBoxView::NMCheckBoxView;
  // QObject::receivers is protected, hence the subclass. It lets a test see that a disposed
  // subscription also dropped its connection, not just that it went quiet.
  int valueListeners() const { return receivers(SIGNAL(checkedSet(bool))); }
};

class NMCheckBoxViewTest : public ::testing::Test {
 protected:
  NMCheckBoxViewTest() {
    host = new PressCounter(screen.window().contentHost());
    host->setGeometry(screen.window().contentHost()->rect());
    host->show();
    // A child of the host, so a press the box ignored would travel up to the host and be counted
    // there.
    box = new ProbedCheckBox(QRect(100, 100, 44, 43), false, host);
    box->show();
    box->setStateChangedBlock([this](NMCheckBoxView* sender) { reported.push_back(sender->checked()); });
  }

  // Presses on the box's middle and lifts the finger `to` (in the box's coordinates).
  void tapEndingAt(QPoint to) {
    screen.press(box, QPoint(22, 21));
    screen.release(box, to);
  }

  ScreenFixture screen;
  // Both widgets belong to their Qt parents, so the fixture deletes neither.
  PressCounter* host = nullptr;
  ProbedCheckBox* box = nullptr;
  std::vector<bool> reported;
};

TEST_F(NMCheckBoxViewTest, ATapTogglesItAndCallsTheBlockOnlyWhileEnabled) {
  tapEndingAt(QPoint(22, 21));
  EXPECT_TRUE(box->checked());
  tapEndingAt(QPoint(22, 21));
  EXPECT_FALSE(box->checked());
  EXPECT_EQ(reported, std::vector<bool>({true, false}));
  EXPECT_EQ(View::alpha(box), 1.0) << "the pressed look goes with the finger";

  box->setEnabled(false);
  // Disabling dims the picture inside the box, while a press dims the box itself; the two alphas
  // are checked apart.
  EXPECT_DOUBLE_EQ(View::alpha(box->checkBoxImageView()), NMCheckBoxView::kDisabledImageAlpha);
  tapEndingAt(QPoint(22, 21));
  EXPECT_FALSE(box->checked());
  EXPECT_EQ(reported.size(), 2u);
  EXPECT_EQ(host->presses, 0) << "a disabled box swallows the touch";

  box->setEnabled(true);
  EXPECT_DOUBLE_EQ(View::alpha(box->checkBoxImageView()), 1.0);
  tapEndingAt(QPoint(22, 21));
  EXPECT_TRUE(box->checked());
}

TEST_F(NMCheckBoxViewTest, ThePressedBoxIsDimmedUntilTheFingerLifts) {
  screen.press(box, QPoint(22, 21));
  EXPECT_DOUBLE_EQ(View::alpha(box), NMCheckBoxView::kPressedAlpha);
  screen.release(box, QPoint(200, 200));
  EXPECT_DOUBLE_EQ(View::alpha(box), 1.0);
  EXPECT_FALSE(box->checked()) << "lifted far away";
}

// Whatever takes the touch away, the box is undimmed at once and the lift that may follow, even
// on the box, changes nothing.
TEST_F(NMCheckBoxViewTest, ATouchTakenAwayIsCancelled) {
  // Each step leaves the touch cancelled, and the loop then sends the lift that may still follow.
  struct Case {
    const char* what;
    std::function<void()> takeAway;
  };
  const std::vector<Case> cases = {
      {"a pan of the view below wins the touch", [&] {
         // The recognizer sits on the host below, yet must win a touch that began on the box and
         // moved 30 points sideways.
         auto* pan = new PanGestureRecognizer(host);
         pan->attachTo(host);
         screen.drag(box, QPoint(10, 21), QPoint(40, 21), 6, 16, false);
       }},
      {"the box is hidden", [&] {
         screen.press(box, QPoint(22, 21));
         box->hide();
         // Shown again before the lift, so the test proves that the old touch isn't picked up
         // again; the disabled case does the same.
         box->show();
       }},
      {"the box is disabled", [&] {
         screen.press(box, QPoint(22, 21));
         box->setEnabled(false);
         box->setEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    box->setChecked(false);
    reported.clear();
    c.takeAway();
    EXPECT_DOUBLE_EQ(View::alpha(box), 1.0) << c.what;
    // This point is inside the box, so a touch still being tracked would toggle it here.
    screen.release(box, QPoint(40, 21));
    EXPECT_FALSE(box->checked()) << c.what;
    EXPECT_TRUE(reported.empty()) << c.what;
    EXPECT_DOUBLE_EQ(View::alpha(box), 1.0) << c.what;
    // The pan from the first case has to go, or it could take the touches of the cases after it.
    for (GestureRecognizer* recognizer : GestureRecognizer::recognizersOf(host)) delete recognizer;
  }
  tapEndingAt(QPoint(22, 21));
  EXPECT_TRUE(box->checked()) << "the next touch is a tap as ever";
}

TEST_F(NMCheckBoxViewTest, TheReachWidensOnlyToTheLeftAndUpward) {
  struct Case {
    const char* where;
    QPoint at;
    bool toggles;
  };
  // The lift counts down to x = -5 and y = -10. On the other sides the plain bounds hold: a box 44
  // wide has columns 0 to 43, so 43 toggles and 44 does not.
  const std::vector<Case> cases = {
      {"4 points left", {-4, 21}, true},
      {"5 points left", {-5, 21}, true},
      {"6 points left", {-6, 21}, false},
      {"8 points above", {22, -8}, true},
      {"10 points above", {22, -10}, true},
      {"11 points above", {22, -11}, false},
      {"on the last column", {43, 21}, true},
      {"1 point right", {45, 21}, false},
      {"on the right edge", {44, 21}, false},
      {"1 point below", {22, 44}, false},
  };
  for (const Case& c : cases) {
    // Starting unchecked, a box that toggles ends up checked, so `toggles` can be compared with
    // the state directly.
    box->setChecked(false);
    reported.clear();
    tapEndingAt(c.at);
    EXPECT_EQ(box->checked(), c.toggles) << c.where;
    EXPECT_EQ(reported.size(), c.toggles ? 1u : 0u) << c.where;
  }
}

TEST_F(NMCheckBoxViewTest, WithoutASuperviewItNeverToggles) {
  NMCheckBoxView loose(QRect(0, 0, 44, 43), false);
  // The events are built and sent by hand because this box has no parent and isn't in the
  // fixture's window. The press still dims it and the lift undims it, but the value stays.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&loose, &press);
  EXPECT_DOUBLE_EQ(View::alpha(&loose), NMCheckBoxView::kPressedAlpha);
  QApplication::sendEvent(&loose, &release);
  EXPECT_DOUBLE_EQ(View::alpha(&loose), 1.0);
  EXPECT_FALSE(loose.checked());
}

TEST_F(NMCheckBoxViewTest, CheckedSignalReportsEveryValueUntilDisposed) {
  std::vector<bool> first, second;
  Disposable one = box->rac_checkedSignal().subscribe([&](bool v) { first.push_back(v); });
  Disposable two = box->rac_checkedSignal().subscribe([&](bool v) { second.push_back(v); });
  EXPECT_EQ(first, std::vector<bool>({false})) << "the current value at once";

  box->setChecked(true);                 // in code: the signal hears it, the block does not
  tapEndingAt(QPoint(22, 21));           // by touch: both
  EXPECT_EQ(first, std::vector<bool>({false, true, false}));
  // The box was set to true in code, so the tap turns it to false, and that is the one value the
  // block hears.
  EXPECT_EQ(reported, std::vector<bool>({false}));

  one.dispose();
  box->setChecked(true);
  tapEndingAt(QPoint(22, 21));
  EXPECT_EQ(first, std::vector<bool>({false, true, false})) << "disposal stops the deliveries";
  // The first three values as above, then true from code and false from the tap after `one` was
  // disposed.
  EXPECT_EQ(second, std::vector<bool>({false, true, false, true, false})) << "the other subscription goes on";
  EXPECT_EQ(box->valueListeners(), 1) << "the disposed subscription let go of the box";
  two.dispose();
  EXPECT_EQ(box->valueListeners(), 0);
}

TEST_F(NMCheckBoxViewTest, CheckedSignalCompletesWhenTheBoxGoesUnlessDisposed) {
  int kept = 0, disposed = 0;
  // The returned Disposable is dropped here and the completion is still expected, so letting go of
  // the handle doesn't end a subscription.
  box->rac_checkedSignal().subscribe({}, {}, [&] { ++kept; });
  Disposable gone = box->rac_checkedSignal().subscribe({}, {}, [&] { ++disposed; });
  gone.dispose();
  // Taken while the box lives and subscribed to after it is gone.
  auto signal = box->rac_checkedSignal();
  delete box;
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(disposed, 0);

  bool completedAtOnce = false, anyValue = false;
  signal.subscribe([&](bool) { anyValue = true; }, {}, [&] { completedAtOnce = true; });
  EXPECT_TRUE(completedAtOnce) << "subscribing after the box went ends at once";
  EXPECT_FALSE(anyValue);
}

TEST(NMCheckBoxView, ShowsTheCallersPicturesOnlyAsAPair) {
  const QPixmap on = filled(Qt::red), off = filled(Qt::blue);
  NMCheckBoxView own(on, off, true);
  EXPECT_EQ(own.geometry(), QRect(0, 0, 30, 20)) << "framed by the on picture";
  EXPECT_EQ(own.checkBoxImageView()->geometry(), QRect(0, 0, 30, 20));
  EXPECT_EQ(own.checkBoxImageView()->image().pixelColor(0, 0), QColor(Qt::red));
  own.setChecked(false);
  EXPECT_EQ(own.checkBoxImageView()->image().pixelColor(0, 0), QColor(Qt::blue));

  // The off picture is null, so the on picture is ignored too and both states fall back to the
  // built-in pair.
  NMCheckBoxView halfGiven(on, QPixmap(), true);
  NMCheckBoxView builtIn(QRect(0, 0, 44, 43), true);
  // Compared as images because QPixmap has no equality operator.
  EXPECT_EQ(halfGiven.checkBoxImageChecked(true).toImage(), builtIn.checkBoxImageChecked(true).toImage());
  EXPECT_EQ(halfGiven.checkBoxImageChecked(false).toImage(), builtIn.checkBoxImageChecked(false).toImage());
}

TEST(NMCheckBoxView, TheBuiltInPicturesAreAnOutlinedSquareAndTheSameWithATick) {
  NMCheckBoxView box(QRect(0, 0, 44, 43), false);
  const QImage off = box.checkBoxImageChecked(false).toImage();
  const QImage on = box.checkBoxImageChecked(true).toImage();
  for (const QImage& image : {off, on}) {
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(NMCheckBoxView::kBuiltInImageSize));
    EXPECT_TRUE(image.hasAlphaChannel());
  }
  const qreal scale = off.devicePixelRatio();
  // Takes a point in device-independent units and scales it to pixels: at a ratio of 2, (20, 16)
  // reads pixel (40, 32).
  auto alphaAt = [scale](const QImage& image, QPointF p) { return image.pixelColor((p * scale).toPoint()).alpha(); };
  // Outline on the left edge, clear inside and outside.
  EXPECT_GT(alphaAt(off, {6.5, 24}), 200);
  // Alpha 0 inside the outline means whatever lies behind the box shows through.
  EXPECT_EQ(alphaAt(off, {20, 16}), 0);
  EXPECT_EQ(alphaAt(off, {2, 2}), 0);
  // The tick: its corner inside the box, its long stroke out past the upper right corner.
  EXPECT_GT(alphaAt(on, {20.5, 29.5}), 200);
  // The same point is clear in the off picture, so what is painted here can only be the tick.
  EXPECT_GT(alphaAt(on, {39, 5.3}), 100);
  EXPECT_EQ(alphaAt(off, {39, 5.3}), 0);
}

}  // namespace
