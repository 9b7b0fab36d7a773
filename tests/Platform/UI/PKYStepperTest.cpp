/*
 * Drives a plus/minus stepper with simulated touches on virtual time and checks its value, the
 * callbacks it makes and how it looks. A touch steps at once; a press held for 0.8 s steps again
 * and then starts a repeating timer. The ticks of that timer pass through a worker queue before
 * they run on the main queue, so tests must advance the clock and then settle both queues before
 * reading the value. Later tests cover fitting, layout, colours and a rendered screenshot.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/PKYStepper.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

namespace {

// A stepper of the size the screens use, with every callback written down as "changed:v",
// "inc:v" or "dec:v" in the order they come.
struct StepperFixture {
  // Must stay ahead of `stepper`, whose initialiser asks it for the parent widget.
  ScreenFixture screen;
  // A QPointer, because one test deletes the stepper itself; the pointer then reads null instead
  // of dangling.
  QPointer<PKYStepper> stepper = new PKYStepper(screen.window().contentHost());
  QStringList calls;

  StepperFixture() {
    stepper->setGeometry(20, 100, 156, 34);
    stepper->show();
  }

  // Kept out of the constructor so that a test can first set limits and a starting value without
  // those calls landing in the list.
  void record() {
    auto note = [this](const char* what) {
      // `what` is kept as a bare pointer, so note() may only be given strings that outlive the
      // callback, such as the literals below.
      return [this, what](PKYStepper*, float value) { calls.append(QString("%1:%2").arg(what).arg(value)); };
    };
    stepper->setValueChangedCallback(note("changed"));
    stepper->setIncrementCallback(note("inc"));
    stepper->setDecrementCallback(note("dec"));
  }

  Button* button(char sign) const { return sign == '+' ? stepper->incrementButton() : stepper->decrementButton(); }
  QPoint centreOf(char sign) const { return button(sign)->rect().center(); }

  // Lets the repeat's ticks come back from the worker and run on the main queue.
  void settle() {
    // The order matters: the worker must first have handed over its ticks, and only then can the
    // main queue run them.
    GlobalQueue::waitForIdle();
    screen.clock().runPending();
  }
  void advance(qint64 ms) {
    screen.advance(ms);
    settle();
  }
};

// ---- Steps and their limits

struct StepCase {
  const char* name;
  float value, step, minimum, maximum;
  char sign;
  float expectedValue;
  QStringList expectedCalls;
};

// Makes GoogleTest name the case in a failure instead of dumping the bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// Carries only the parameter; each test body builds its own StepperFixture.
class StepperStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepperStep, TakesOneStepOnlyWhileInsideItsLimitAndCallsBothCallbacksInOrder) {
  const StepCase& c = GetParam();
  StepperFixture f;
  f.stepper->setStepInterval(c.step);
  f.stepper->setMinimum(c.minimum);
  f.stepper->setMaximum(c.maximum);
  // The value is stored as given, even outside the limits, which is what lets a case start at 120
  // or at -3. Recording starts afterwards, so only the calls of the tap are listed.
  f.stepper->setValue(c.value);
  f.record();

  f.screen.tap(f.button(c.sign), f.centreOf(c.sign));
  f.settle();
  EXPECT_FLOAT_EQ(f.stepper->value(), c.expectedValue);
  EXPECT_EQ(f.calls, c.expectedCalls);
}

// The limit is compared before the step and the result is not clamped. 8.5 is below 9, so one step
// leads to 9.5; likewise 0.5 leads to -0.5, and -4 with a step of 2 to -6 despite the minimum of
// -5. On or beyond the limit nothing changes and neither callback is called.
INSTANTIATE_TEST_SUITE_P(
    Stepper, StepperStep,
    ::testing::Values(StepCase{"PlusBelowTheMaximum", 5, 1, 0, 100, '+', 6, {"changed:6", "inc:6"}},
                      StepCase{"PlusAtTheMaximum", 100, 1, 0, 100, '+', 100, {}},
                      StepCase{"PlusAboveTheMaximum", 120, 1, 0, 100, '+', 120, {}},
                      StepCase{"PlusOvershootsALimitNotAWholeStepAway", 8.5f, 1, 0, 9, '+', 9.5f, {"changed:9.5", "inc:9.5"}},
                      StepCase{"PlusByAFractionalStep", 1, 0.25f, 0, 100, '+', 1.25f, {"changed:1.25", "inc:1.25"}},
                      StepCase{"MinusAboveTheMinimum", 5, 1, 0, 100, '-', 4, {"changed:4", "dec:4"}},
                      StepCase{"MinusAtTheMinimum", 0, 1, 0, 100, '-', 0, {}},
                      StepCase{"MinusBelowTheMinimum", -3, 1, 0, 100, '-', -3, {}},
                      StepCase{"MinusOvershootsALimitNotAWholeStepAway", 0.5f, 1, 0, 100, '-', -0.5f, {"changed:-0.5", "dec:-0.5"}},
                      StepCase{"MinusWithANegativeMinimum", -4, 2, -5, 5, '-', -6, {"changed:-6", "dec:-6"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stepper, StepsOnTouchDownSoATouchDraggedAwayStillCountsOnce) {
  StepperFixture f;
  f.record();
  Button* plus = f.button('+');
  f.screen.press(plus, f.centreOf('+'));
  EXPECT_EQ(f.calls, (QStringList{"changed:1", "inc:1"}));  // before the finger lifts
  // This point is outside the button, so lifting there is no completed tap. The step must not be
  // taken back, nor a second one added.
  f.screen.move(plus, QPoint(300, 200));
  f.screen.release(plus, QPoint(300, 200));
  f.settle();
  EXPECT_FLOAT_EQ(f.stepper->value(), 1);
  EXPECT_EQ(f.calls.size(), 2);
}

TEST(Stepper, SetValueStoresAnyValueAndSetupShowsTheCurrentOne) {
  StepperFixture f;
  f.stepper->setValue(250);  // no callback yet: nothing to call
  EXPECT_FLOAT_EQ(f.stepper->value(), 250);
  EXPECT_FALSE(f.stepper->isMaximum());

  f.record();
  // setup() reports the present value without changing it, which lets a caller fill the label
  // after installing its callback.
  f.stepper->setup();
  EXPECT_EQ(f.calls, QStringList{"changed:250"});
  f.stepper->setValue(-7.5f);
  EXPECT_EQ(f.calls, (QStringList{"changed:250", "changed:-7.5"}));
}

// The value goes 1, 2, 1, 3 with a maximum of 2: the plus button hides at 2, returns at 1 and
// stays visible at 3, since the comparison is for equality.
TEST(Stepper, HidesAButtonOnlyWhileTheValueSitsExactlyOnItsLimit) {
  StepperFixture f;
  f.stepper->setMaximum(2);
  f.stepper->setValue(1);
  f.stepper->setHidesIncrementWhenMaximum(true);
  Button* plus = f.button('+');
  Button* minus = f.button('-');

  f.screen.tap(plus, f.centreOf('+'));
  EXPECT_FLOAT_EQ(f.stepper->value(), 2);
  EXPECT_TRUE(plus->isHidden());
  f.screen.tap(minus, f.centreOf('-'));
  EXPECT_FALSE(plus->isHidden());
  f.stepper->setValue(3);  // beyond the limit, but not on it
  EXPECT_FALSE(plus->isHidden());

  // Without the flag the minus button stays at the minimum; with it, the next layout hides it.
  f.stepper->setValue(0);
  EXPECT_FALSE(minus->isHidden());
  f.stepper->setHidesDecrementWhenMinimum(true);
  f.stepper->resize(160, 34);
  EXPECT_TRUE(minus->isHidden());
  EXPECT_FALSE(plus->isHidden());
}

// ---- The repeat while a button is held

enum class PressEnd { Lift, Cancel };

struct RepeatCase {
  const char* name;
  char sign;
  float start;
  PressEnd end;
  float expectedValue;
  int expectedLogLines;  // the plus button writes a line at each change of its press
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class StepperRepeat : public ::testing::TestWithParam<RepeatCase> {};

// Traced for plus from 0: 1 at touch down, 2 at 800 ms, then three ticks in 150 ms make 5. Minus
// from 50 goes 49, 48, 45. After the press ends, a further second must add nothing.
TEST_P(StepperRepeat, StepsAtTouchDownAtRecognitionThenEvery50MsUntilThePressEnds) {
  const RepeatCase& c = GetParam();
  StepperFixture f;
  f.stepper->setValue(c.start);
  LogCapture log;
  const float direction = c.sign == '+' ? 1 : -1;
  Button* button = f.button(c.sign);

  f.screen.press(button, f.centreOf(c.sign));
  f.settle();
  EXPECT_FLOAT_EQ(f.stepper->value(), c.start + direction * 1);
  // One millisecond short of the 0.8 s needed for recognition. No timer exists yet; it is created
  // only when the press is recognised.
  f.advance(799);
  EXPECT_FLOAT_EQ(f.stepper->value(), c.start + direction * 1) << "no repeat before 0.8 s";
  EXPECT_EQ(f.stepper->timer(), nullptr);
  f.advance(1);
  EXPECT_FLOAT_EQ(f.stepper->value(), c.start + direction * 2) << "a step as the press is recognised";
  f.advance(150);
  EXPECT_FLOAT_EQ(f.stepper->value(), c.start + direction * 5);

  if (c.end == PressEnd::Lift) {
    f.screen.release(button, f.centreOf(c.sign));
  } else {
    // Disabling a recogniser in the middle of a press cancels it, so the hold ends without the
    // finger lifting.
    GestureRecognizer::recognizersOf(button).first()->setEnabled(false);
  }
  // The stopped timer object is kept, so a non-null timer() does not mean that the repeat is going
  // on; isRunning() tells.
  ASSERT_NE(f.stepper->timer(), nullptr);
  EXPECT_FALSE(f.stepper->timer()->isRunning());
  f.advance(1000);
  EXPECT_FLOAT_EQ(f.stepper->value(), c.expectedValue);
  EXPECT_EQ(log.lines.count(QString::fromUtf8(PKYStepper::kLongPressLogLine)), c.expectedLogLines);
  // Together with the count above, this shows that nothing else was logged. Plus writes two lines,
  // one for the start and one for the end of the press.
  EXPECT_EQ(log.lines.size(), c.expectedLogLines);
}

INSTANTIATE_TEST_SUITE_P(Stepper, StepperRepeat,
                         ::testing::Values(RepeatCase{"PlusLifted", '+', 0, PressEnd::Lift, 5, 2},
                                           RepeatCase{"PlusCancelled", '+', 0, PressEnd::Cancel, 5, 2},
                                           RepeatCase{"MinusLifted", '-', 50, PressEnd::Lift, 45, 0},
                                           RepeatCase{"MinusCancelled", '-', 50, PressEnd::Cancel, 45, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Stepper, HeldPlusStopsAtTheMaximumAndCallsNothingThere) {
  StepperFixture f;
  f.stepper->setMaximum(9);
  f.record();
  f.screen.press(f.button('+'), f.centreOf('+'));
  // Time for 20 ticks after recognition, but only seven are needed: 1 at touch down, 2 at
  // recognition, then 3 to 9. The other 13 find the value at its limit and call nothing, though
  // the timer keeps running until the finger lifts.
  f.advance(800 + 50 * 20);
  EXPECT_FLOAT_EQ(f.stepper->value(), 9);
  EXPECT_EQ(f.calls.count("inc:9"), 1);
  EXPECT_EQ(f.calls.size(), 2 * 9);  // one value-changed and one plus call per step, none at the limit
  EXPECT_TRUE(f.stepper->timer()->isRunning());  // still held
  f.screen.release(f.button('+'), f.centreOf('+'));
  EXPECT_FALSE(f.stepper->timer()->isRunning());
}

TEST(Stepper, AStepperClosedWhileAButtonIsHeldTakesNoLateStep) {
  StepperFixture f;
  int steps = 0;
  f.stepper->setValueChangedCallback([&steps](PKYStepper*, float) { ++steps; });
  f.screen.press(f.button('+'), f.centreOf('+'));
  f.advance(850);
  // One step at touch down, one at 800 ms and one tick at 850 ms.
  ASSERT_EQ(steps, 3);

  // Uses the screen's advance and not the fixture's, so the queues are not settled and the tick
  // may still be on its way when the stepper is deleted.
  f.screen.advance(50);  // a tick on its way to the main queue
  delete f.stepper.data();
  f.advance(500);
  // The tick at 900 ms may have landed before the deletion, hence up to 4; ten more periods pass
  // afterwards and must add no step.
  EXPECT_LE(steps, 4);
  EXPECT_TRUE(f.stepper.isNull());
}

// ---- Size, layout and look

struct FitCase {
  const char* name;
  QSize asked;
  double buttonWidth;
  bool answersLabelSize;  // else the asked size comes back
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class StepperFit : public ::testing::TestWithParam<FitCase> {};

// Only a size of zero in both directions asks for the natural size. A size with just one zero side
// is handed back unchanged, as (0, 34) is.
TEST_P(StepperFit, ZeroSizeAnswersTheLabelWidenedByBothButtonsAnyOtherComesBack) {
  const FitCase& c = GetParam();
  StepperFixture f;
  f.stepper->setButtonWidth(c.buttonWidth);
  f.stepper->countLabel()->setText("128");
  const QSize label = f.stepper->countLabel()->sizeThatFits(0);
  ASSERT_GT(label.width(), 0);
  // The label gains the width of two buttons, 88 at 44 each or 60 at 30 each; its height stays as
  // it is.
  const QSize expected = c.answersLabelSize ? QSize(label.width() + int(2 * c.buttonWidth), label.height()) : c.asked;
  EXPECT_EQ(f.stepper->sizeThatFits(c.asked), expected);
}

INSTANTIATE_TEST_SUITE_P(Stepper, StepperFit,
                         ::testing::Values(FitCase{"ZeroAtTheDefaultWidth", QSize(0, 0), 44, true},
                                           FitCase{"ZeroWithNarrowButtons", QSize(0, 0), 30, true},
                                           FitCase{"ZeroWidthOnly", QSize(0, 34), 44, false},
                                           FitCase{"ZeroHeightOnly", QSize(156, 0), 44, false},
                                           FitCase{"AnyOtherSize", QSize(156, 34), 44, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The label gets what the buttons leave: 156 - 2 * 44 = 68, so plus starts at 44 + 68 = 112. With
// buttons of 30 in a width of 200 it gets 140.
TEST(Stepper, PlacesTheLabelBetweenButtonsOfTheButtonWidth) {
  StepperFixture f;
  EXPECT_EQ(f.stepper->decrementButton()->geometry(), QRect(0, 0, 44, 34));
  EXPECT_EQ(f.stepper->countLabel()->geometry(), QRect(44, 0, 68, 34));
  EXPECT_EQ(f.stepper->incrementButton()->geometry(), QRect(112, 0, 44, 34));
  EXPECT_EQ(f.stepper->incrementButton()->contentEdgeInsets(), QMargins(0, 0, 0, 3));

  f.stepper->setButtonWidth(30);
  f.stepper->resize(200, 40);
  EXPECT_EQ(f.stepper->decrementButton()->geometry(), QRect(0, 0, 30, 40));
  EXPECT_EQ(f.stepper->countLabel()->geometry(), QRect(30, 0, 140, 40));
  EXPECT_EQ(f.stepper->incrementButton()->geometry(), QRect(170, 0, 30, 40));
}

TEST(Stepper, StartsInTheDefaultTintAndKeepsTheLabelFontWhenTheNamedFaceIsMissing) {
  StepperFixture f;
  PKYStepper& s = *f.stepper;
  EXPECT_EQ(s.incrementButton()->title(), "+");
  EXPECT_EQ(s.decrementButton()->title(), "-");
  const QColor tint(79, 161, 210);
  EXPECT_EQ(View::layer(&s)->borderColor(), tint);
  EXPECT_EQ(View::layer(s.countLabel())->borderColor(), tint);
  EXPECT_EQ(s.countLabel()->textColor(), tint);
  EXPECT_EQ(s.incrementButton()->currentTitleColor(), tint);
  EXPECT_EQ(s.decrementButton()->currentTitleColor(), tint);
  EXPECT_TRUE(View::layer(&s)->masksToBounds());
  EXPECT_EQ(View::layer(&s)->cornerRadius(), 3);

  // A condition of the test and not of the stepper: the font check below only holds where the
  // named face is not installed.
  ASSERT_FALSE(Font::hasFamily(PKYStepper::kLabelFontName));
  EXPECT_EQ(s.countLabel()->font(), s.font());
  EXPECT_EQ(s.incrementButton()->font().pixelSize(), 24);

  // The border colour goes to the label as well, the border width to the box only.
  s.setBorderColor(Qt::red);
  s.setBorderWidth(2);
  EXPECT_EQ(View::layer(s.countLabel())->borderColor(), QColor(Qt::red));
  EXPECT_EQ(View::layer(&s)->borderWidth(), 2);
  EXPECT_EQ(View::layer(s.countLabel())->borderWidth(), 1);
  // Sets the colour for the highlighted state alone. The title keeps the normal tint until the
  // press below puts the button in that state.
  s.setButtonTextColor(Qt::green, ControlStateHighlighted);
  EXPECT_EQ(s.incrementButton()->currentTitleColor(), tint);
  f.screen.press(s.incrementButton(), f.centreOf('+'));
  EXPECT_EQ(s.incrementButton()->currentTitleColor(), QColor(Qt::green));
}

TEST(StepperScreenshot, ExchangeRowsAtScaleTwo) {
  ScreenFixture screen;
  QWidget* host = screen.window().contentHost();
  View::setBackgroundColor(host, Qt::white);

  // Builds one captioned row. An invalid colour, as the first row passes, leaves the stepper in
  // its default tint.
  auto addRow = [&](int y, const QString& caption, float value, float maximum, const QColor& colour) {
    auto* label = new Label(caption, host);
    label->setGeometry(20, y, 140, 34);
    label->show();
    auto* stepper = new PKYStepper(host);
    stepper->setGeometry(190, y, 156, 34);
    if (colour.isValid()) {
      stepper->setBorderColor(colour);
      stepper->setLabelTextColor(colour);
      stepper->setButtonTextColor(colour, ControlStateNormal);
    }
    stepper->setHidesDecrementWhenMinimum(true);
    stepper->setHidesIncrementWhenMaximum(true);
    stepper->setValue(value);
    stepper->setMaximum(maximum);
    // Installed only after the value was set, so the label has not heard of it yet; the setup()
    // call below reports it and fills in the number.
    stepper->setValueChangedCallback(
        [](PKYStepper* s, float v) { s->countLabel()->setText(QString::number(v)); });
    stepper->setup();
    stepper->show();
    return stepper;
  };
  PKYStepper* exchange = addRow(60, "兑换数量", 3, 10, QColor());
  PKYStepper* flowers = addRow(120, "送花 (朵)", 0, 99, QColor(0xff, 0x6f, 0x91));
  PKYStepper* capped = addRow(180, "最多 5 个", 5, 5, QColor(0x44, 0x44, 0x44));
  screen.advance(0);

  const QImage image(screen.saveScreenshot("kit-stepper"));
  ASSERT_EQ(image.width(), 2 * screen.window().width());
  // Whether any pixel inside `button` (less its edges, where the borders run) is close to `colour`.
  auto shows = [&](Button* button, const QColor& colour) {
    const QRect area = QRect(button->mapTo(&screen.window(), QPoint(0, 0)), button->size()).adjusted(3, 3, -3, -3);
    const qreal scale = qreal(image.width()) / screen.window().width();  // a PNG read back forgets its scale
    for (int y = int(area.top() * scale); y < int(area.bottom() * scale); ++y)
      for (int x = int(area.left() * scale); x < int(area.right() * scale); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green()) + qAbs(pixel.blue() - colour.blue()) < 30)
          return true;
      }
    return false;
  };
  EXPECT_TRUE(shows(exchange->incrementButton(), PKYStepper::defaultTintColor()));
  EXPECT_TRUE(shows(exchange->decrementButton(), PKYStepper::defaultTintColor()));
  // The second row stands at 0 and the third at 5 of 5, so each has lost one button, and its
  // colour must not appear where that button was.
  EXPECT_FALSE(shows(flowers->decrementButton(), QColor(0xff, 0x6f, 0x91))) << "hidden at the minimum";
  EXPECT_TRUE(shows(flowers->incrementButton(), QColor(0xff, 0x6f, 0x91)));
  EXPECT_FALSE(shows(capped->incrementButton(), QColor(0x44, 0x44, 0x44))) << "hidden at the maximum";
}

}  // namespace
