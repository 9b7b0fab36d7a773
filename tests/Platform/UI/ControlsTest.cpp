/*
 * Drives the small controls through a screen fixture with simulated touches and a clock that tests
 * advance by hand, then checks their state and the events they send. A counter hooked to the
 * value-changed event separates changes made by a finger, which report, from changes made in code,
 * which stay silent. Parameterised tables cover page turns and date limits, and animated controls
 * are read before and after their duration has passed. The last test records a held touch as an
 * ordered list of event names, one fresh screen per gesture.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CircularProgressView.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/Toolbar.h"

#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include <functional>

namespace {

// Counts the value-changed events a control sends.
struct ValueChanges {
  int count = 0;
  explicit ValueChanges(Control* control) {
    // The callback keeps a pointer to this counter, so the counter must stay where it was built
    // and outlive any event the control sends.
    control->addTarget(ControlEventValueChanged, [this](Control*) { ++count; });
  }
};

template <class T, class... Args>
T* place(ScreenFixture& screen, QRect frame, Args&&... args) {
  // The parent goes last, after the control's own arguments, and the control belongs to the
  // content host from then on, so tests do not delete it.
  auto* control = new T(std::forward<Args>(args)..., screen.window().contentHost());
  control->setGeometry(frame);
  control->show();
  return control;
}

// ---- PageControl

struct PageTapCase {
  const char* name;
  int pages;
  int current;
  int side;  // -1 taps left of the current dot, +1 right of it
  int expectedPage;
  int expectedChanges;
};

// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const PageTapCase& c, std::ostream* os) { *os << c.name; }

class PageControlTap : public ::testing::TestWithParam<PageTapCase> {};

TEST_P(PageControlTap, TurnsOnePageTowardsTheTapAndReportsAChange) {
  ScreenFixture screen;
  auto* pages = place<PageControl>(screen, QRect(0, 100, 375, PageControl::kHeight));
  pages->setNumberOfPages(GetParam().pages);
  pages->setCurrentPage(GetParam().current);
  ValueChanges changes(pages);

  const QPointF dot = pages->dotCentre(GetParam().current);
  // The tap lands 30 points beside the current dot, in the control's own coordinates. Which side
  // it falls on decides the direction, and one tap moves one page.
  screen.tap(pages, QPoint(int(dot.x()) + GetParam().side * 30, int(dot.y())));
  EXPECT_EQ(pages->currentPage(), GetParam().expectedPage);
  EXPECT_EQ(changes.count, GetParam().expectedChanges);
}

// The first and last pages do not wrap round, and a tap that cannot move the page sends no event.
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(PageControl, PageControlTap,
                         ::testing::Values(PageTapCase{"LeftGoesBack", 5, 2, -1, 1, 1},
                                           PageTapCase{"RightGoesOn", 5, 2, +1, 3, 1},
                                           PageTapCase{"NothingBeforeTheFirst", 5, 0, -1, 0, 0},
                                           PageTapCase{"NothingAfterTheLast", 5, 4, +1, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageControl, KeepsTheCurrentPageWithinTheCountAndSendsNothingForCodeChanges) {
  PageControl pages;
  ValueChanges changes(&pages);
  pages.setNumberOfPages(5);
  pages.setCurrentPage(4);
  // Page 4 no longer exists among three pages, so the current page drops to the last index, 2.
  // Later values are clamped in the same way: 7 gives 2, -1 gives 0, and a count of -4 gives 0.
  pages.setNumberOfPages(3);
  EXPECT_EQ(pages.currentPage(), 2);
  pages.setCurrentPage(7);
  EXPECT_EQ(pages.currentPage(), 2);
  pages.setCurrentPage(-1);
  EXPECT_EQ(pages.currentPage(), 0);
  pages.setNumberOfPages(-4);
  EXPECT_EQ(pages.numberOfPages(), 0);
  EXPECT_EQ(changes.count, 0);
}

TEST(PageControl, IgnoresTapsWhenTouchesAreOff) {
  ScreenFixture screen;
  auto* pages = place<PageControl>(screen, QRect(0, 100, 375, PageControl::kHeight));
  pages->setNumberOfPages(3);
  View::setUserInteractionEnabled(pages, false);
  ValueChanges changes(pages);
  // With touches on, this spot right of the first dot would turn to page 1.
  screen.tap(pages, (pages->dotCentre(0) + QPointF(30, 0)).toPoint());
  EXPECT_EQ(pages->currentPage(), 0);
  EXPECT_EQ(changes.count, 0);
}

// A banner moves its dots to one side by the bounds origin: 15 points from the chosen edge.
TEST(PageControl, BoundsOriginMovesTheDotsToAnEdge) {
  PageControl pages;
  pages.resize(375, PageControl::kHeight);
  pages.setNumberOfPages(5);
  const qreal dotsWidth = PageControl::sizeForNumberOfPages(5).width();
  // Five dots must be wider than four bare diameters; a zero or tiny width would make the edge
  // sums below meaningless.
  ASSERT_GT(dotsWidth, 4 * PageControl::kDotDiameter);
  EXPECT_DOUBLE_EQ(pages.dotCentre(2).x(), 375 / 2.0) << "centred at rest";

  // At rest the row of dots starts at (375 - dotsWidth) / 2. The bounds origin is subtracted from
  // that, so this value leaves a start of 15, and the negated one below puts the row's end at 375
  // - 15 = 360.
  pages.setBoundsOrigin(QPointF((375 - dotsWidth) * 0.5 - 15, 0));
  EXPECT_DOUBLE_EQ(pages.dotCentre(0).x() - PageControl::kDotDiameter / 2, 15);
  pages.setBoundsOrigin(QPointF((375 - dotsWidth) * -0.5 + 15, 0));
  EXPECT_DOUBLE_EQ(pages.dotCentre(4).x() + PageControl::kDotDiameter / 2, 375 - 15);
  EXPECT_EQ(PageControl::sizeForNumberOfPages(0).width(), 0);
  EXPECT_LT(PageControl::sizeForNumberOfPages(4).width(), dotsWidth);
}

// ---- DatePicker

QDateTime at(int year, int month, int day, int hour = 12, int minute = 0) {
  // No time zone is given, so these are local times, at noon unless the case says otherwise.
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// An invalid QDateTime, written {} in the table, stands for no limit on that side.
struct ClampCase {
  const char* name;
  QDateTime minimum;
  QDateTime maximum;
  QDateTime set;
  QDateTime expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class DatePickerLimits : public ::testing::TestWithParam<ClampCase> {};

// The limits are in place before the date, so setDate() does the clamping here. The counter is
// attached ahead of all three setters and covers each of them.
TEST_P(DatePickerLimits, KeepTheDateInside) {
  DatePicker picker;
  picker.setDatePickerMode(DatePickerModeDate);
  ValueChanges changes(&picker);
  picker.setMinimumDate(GetParam().minimum);
  picker.setMaximumDate(GetParam().maximum);
  picker.setDate(GetParam().set);
  EXPECT_EQ(picker.date(), GetParam().expected);
  EXPECT_EQ(changes.count, 0) << "code changes send nothing";
}

// Clamping yields the limit's full date and time: with a maximum at 18:37, a later date becomes
// 18:37 on that day, not noon. A date equal to the limit is allowed.
INSTANTIATE_TEST_SUITE_P(
    DatePicker, DatePickerLimits,
    ::testing::Values(
        ClampCase{"Inside", at(2000, 1, 1), at(2026, 12, 12), at(2010, 6, 1), at(2010, 6, 1)},
        ClampCase{"AfterTheMaximum", {}, at(2026, 12, 12, 18, 37), at(2027, 1, 1), at(2026, 12, 12, 18, 37)},
        ClampCase{"BeforeTheMinimum", at(2000, 1, 1), {}, at(1999, 12, 31), at(2000, 1, 1)},
        ClampCase{"NoLimits", {}, {}, at(1900, 1, 1), at(1900, 1, 1)},
        ClampCase{"OnTheMaximumItself", {}, at(2026, 12, 12), at(2026, 12, 12), at(2026, 12, 12)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatePicker, SettingALimitMovesTheDateInsideAndAnInvalidDateChangesNothing) {
  DatePicker picker;
  picker.setDate(at(2020, 5, 5));
  // Here the limits arrive after the date, so each setter has to move it: back from May 2020 to
  // the maximum, then forward to the new minimum. That minimum lies above the maximum, which rises
  // to meet it and leaves one allowed moment.
  picker.setMaximumDate(at(2019, 1, 1));
  EXPECT_EQ(picker.date(), at(2019, 1, 1));
  picker.setMinimumDate(at(2019, 6, 1));
  EXPECT_EQ(picker.date(), at(2019, 6, 1));
  EXPECT_EQ(picker.maximumDate(), at(2019, 6, 1)) << "a minimum above the maximum lifts the maximum";
  // An invalid date is ignored rather than taken as a request to clear the picker.
  picker.setDate(QDateTime());
  EXPECT_EQ(picker.date(), at(2019, 6, 1));
}

// start is set after maximum, so it has to lie within it for the case to begin where it says.
struct TurnCase {
  const char* name;
  QDateTime start;
  QDateTime maximum;
  DatePicker::Field field;
  int rows;  // rows below the middle tapped (negative: above)
  QDateTime expected;
  int expectedChanges;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class DatePickerTap : public ::testing::TestWithParam<TurnCase> {};

TEST_P(DatePickerTap, TurnsTheTappedColumnWithinTheLimits) {
  ScreenFixture screen;
  auto* picker = place<DatePicker>(screen, QRect(0, 300, 375, DatePicker::kHeight));
  picker->setDatePickerMode(DatePickerModeDate);
  picker->setMaximumDate(GetParam().maximum);
  picker->setDate(GetParam().start);
  ValueChanges changes(picker);

  // A column's number is its place in fields(). indexOf() gives -1 for a field the mode does not
  // show, and the assertion stops the test before that is used as a column.
  const int column = int(picker->fields().indexOf(GetParam().field));
  ASSERT_GE(column, 0);
  screen.tap(picker, picker->rowCentre(column, GetParam().rows));
  EXPECT_EQ(picker->date(), GetParam().expected);
  EXPECT_EQ(changes.count, GetParam().expectedChanges);
}

// A turn changes only its own field and carries nothing over: 31 March plus one day is 1 March,
// and December plus one month is January of the same year. A day too large for the new month
// shrinks, so 31 January 2001 gives 28 February. The maximum is applied last: 10 December plus two
// days passes 11 December 18:00 and stops there with one event, while a turn clamped back to the
// starting date sends none.
INSTANTIATE_TEST_SUITE_P(
    DatePicker, DatePickerTap,
    ::testing::Values(
        TurnCase{"NextDay", at(2000, 3, 10), {}, DatePicker::Day, 1, at(2000, 3, 11), 1},
        TurnCase{"TwoYearsBack", at(2000, 3, 10), {}, DatePicker::Year, -2, at(1998, 3, 10), 1},
        TurnCase{"DayWrapsWithinTheMonth", at(2000, 3, 31), {}, DatePicker::Day, 1, at(2000, 3, 1), 1},
        TurnCase{"MonthWrapsWithinTheYear", at(2000, 12, 5), {}, DatePicker::Month, 1, at(2000, 1, 5), 1},
        TurnCase{"MonthEndShrinksToTheShorterMonth", at(2001, 1, 31), {}, DatePicker::Month, 1, at(2001, 2, 28), 1},
        TurnCase{"LeapDayToAPlainYear", at(2000, 2, 29), {}, DatePicker::Year, 1, at(2001, 2, 28), 1},
        TurnCase{"PastTheMaximumStopsAtIt", at(2026, 12, 10), at(2026, 12, 11, 18, 0), DatePicker::Day, 2,
                 at(2026, 12, 11, 18, 0), 1},
        TurnCase{"AtTheMaximumNothingMoves", at(2026, 12, 12, 18, 0), at(2026, 12, 12, 18, 0), DatePicker::Year, 1,
                 at(2026, 12, 12, 18, 0), 0},
        TurnCase{"TheMiddleRowIsNoTurn", at(2000, 3, 10), {}, DatePicker::Day, 0, at(2000, 3, 10), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatePicker, WheelAndDragTurnAColumnRowByRow) {
  ScreenFixture screen;
  auto* picker = place<DatePicker>(screen, QRect(0, 300, 375, DatePicker::kHeight));
  picker->setDatePickerMode(DatePickerModeDate);
  picker->setDate(at(2000, 3, 10));
  ValueChanges changes(picker);
  const int dayColumn = int(picker->fields().indexOf(DatePicker::Day));
  const QPoint middle = picker->rowCentre(dayColumn, 0);

  // One notch is 120 units of angle delta, so -240 turns two rows, from the 10th to the 12th, in a
  // single event and with a single report.
  QWheelEvent down(middle, picker->mapToGlobal(middle), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(picker, &down);
  EXPECT_EQ(picker->date(), at(2000, 3, 12));

  // The 5 extra points carry the finger past the third row without reaching a fourth. Each row
  // crossed reports by itself, so the total is 1 + 3 = 4.
  screen.drag(picker, middle, middle - QPoint(0, 3 * DatePicker::kRowHeight + 5), 6);
  EXPECT_EQ(picker->date(), at(2000, 3, 15)) << "a drag upwards brings later days";
  EXPECT_EQ(changes.count, 4) << "the wheel turned once, the drag at each of its three rows";
}

TEST(DatePicker, ModesShowTheirColumns) {
  DatePicker picker;
  picker.setDatePickerMode(DatePickerModeDate);
  // The order matters as well as the content, since other code finds a column by its index in this
  // list.
  EXPECT_EQ(picker.fields(), (QList<DatePicker::Field>{DatePicker::Year, DatePicker::Month, DatePicker::Day}));
  picker.setDatePickerMode(DatePickerModeTime);
  EXPECT_EQ(picker.fields(), (QList<DatePicker::Field>{DatePicker::Hour, DatePicker::Minute}));
}

// ---- Switch and SegmentedControl

TEST(Switch, ATapFlipsItSlidesTheKnobAndReports) {
  ScreenFixture screen;
  auto* toggle = place<Switch>(screen, QRect(20, 100, Switch::kWidth, Switch::kHeight));
  ValueChanges changes(toggle);
  bool seenInAction = false;
  // A second target on the same event reads the switch from inside the callback, which proves the
  // state is changed before the event goes out.
  toggle->addTarget(ControlEventValueChanged, [&](Control* c) { seenInAction = static_cast<Switch*>(c)->isOn(); });

  screen.tap(toggle, QPoint(10, 15));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(seenInAction) << "the action already reads the new state";
  EXPECT_EQ(changes.count, 1);
  EXPECT_LT(toggle->knobPosition(), 1.0) << "the knob is still sliding";
  // kSlideDuration is in seconds and the fixture's clock in milliseconds; the extra 50 puts the
  // reading safely after the end of the slide.
  screen.advance(qint64(Switch::kSlideDuration * 1000) + 50);
  EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1.0);

  screen.tap(toggle, QPoint(40, 15));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes.count, 2);

  toggle->setOn(true);
  EXPECT_DOUBLE_EQ(toggle->knobPosition(), 1.0) << "not animated: at once";
  EXPECT_EQ(changes.count, 2) << "code changes send nothing";

  screen.press(toggle, QPoint(10, 15));
  // x 300 is far beyond the switch, so the touch ends outside it and the switch stays on.
  screen.release(toggle, QPoint(300, 15));
  EXPECT_TRUE(toggle->isOn()) << "a finger lifted away does not flip it";
  EXPECT_EQ(changes.count, 2);
}

TEST(SegmentedControl, ATapSelectsAnotherSegmentOnce) {
  ScreenFixture screen;
  auto* segments = place<SegmentedControl>(screen, QRect(20, 100, 300, SegmentedControl::kHeight),
                                           QStringList{"消息", "通知", "私信"});
  ValueChanges changes(segments);
  EXPECT_EQ(segments->selectedSegmentIndex(), SegmentedControlNoSegment);

  // Three titles share 300 points, so x 250 and 260 fall in the last segment and x 20 in the
  // first.
  screen.tap(segments, QPoint(250, 10));
  EXPECT_EQ(segments->selectedSegmentIndex(), 2);
  EXPECT_EQ(changes.count, 1);
  screen.tap(segments, QPoint(260, 10));
  EXPECT_EQ(changes.count, 1) << "the selected segment again sends nothing";
  screen.tap(segments, QPoint(20, 10));
  EXPECT_EQ(segments->selectedSegmentIndex(), 0);
  EXPECT_EQ(changes.count, 2);

  // An index past the end clears the selection; it is not clamped to the last segment as a page
  // control's page is.
  segments->setSelectedSegmentIndex(5);
  EXPECT_EQ(segments->selectedSegmentIndex(), SegmentedControlNoSegment);
  segments->insertSegmentWithTitle("全部", 0);
  segments->setSelectedSegmentIndex(1);
  // Inserting before the selected segment shifts it from index 1 to 2. Without that shift the
  // selection would jump to another title.
  segments->insertSegmentWithTitle("新", 0);
  EXPECT_EQ(segments->selectedSegmentIndex(), 2) << "the selection follows its segment";
  EXPECT_EQ(segments->titleForSegmentAtIndex(2), "消息");
  EXPECT_EQ(changes.count, 2);
}

// ---- ActivityIndicatorView and progress

TEST(ActivityIndicatorView, TurnsOnTheSchedulerAndHidesWhenStopped) {
  ScreenFixture screen;
  // Built without place(), because its show() call would spoil the check that a stopped spinner
  // starts out hidden.
  auto* spinner = new ActivityIndicatorView(ActivityIndicatorViewStyleGray, screen.window().contentHost());
  spinner->move(100, 100);
  EXPECT_FALSE(spinner->isVisible()) << "stopped at first, so hidden";

  spinner->startAnimating();
  EXPECT_TRUE(spinner->isVisible());
  screen.advance(ActivityIndicatorView::kStepMs * 3);
  EXPECT_EQ(spinner->phase(), 3);
  // The phase counts twelve steps and wraps, so 3 + 12 comes back to 3.
  screen.advance(ActivityIndicatorView::kStepMs * 12);
  EXPECT_EQ(spinner->phase(), 3) << "a full turn";

  spinner->stopAnimating();
  EXPECT_FALSE(spinner->isAnimating());
  EXPECT_FALSE(spinner->isVisible());
  screen.advance(ActivityIndicatorView::kStepMs * 5);
  EXPECT_EQ(spinner->phase(), 3) << "stopped means still";

  // The change takes effect on a spinner that is already stopped, without waiting for the next
  // start or stop.
  spinner->setHidesWhenStopped(false);
  EXPECT_TRUE(spinner->isVisible()) << "shown at rest once it no longer hides";
  spinner->startAnimating();
  spinner->stopAnimating();
  EXPECT_TRUE(spinner->isVisible());
}

TEST(ProgressView, ClampsAndAnimatesTowardsTheNewProgress) {
  ScreenFixture screen;
  auto* bar = place<ProgressView>(screen, QRect(0, 100, 200, ProgressView::kHeight));
  auto* ring = place<CircularProgressView>(screen, QRect(0, 120, 35, 35));

  // progress() gives the target, while shownProgress() gives what is drawn and catches up as the
  // clock advances.
  bar->setProgress(0.5f, true);
  ring->setProgress(0.5, true);
  EXPECT_FLOAT_EQ(bar->progress(), 0.5f) << "the value is the new one at once";
  EXPECT_DOUBLE_EQ(bar->shownProgress(), 0.0) << "the bar only starts moving";
  screen.advance(qint64(ProgressView::kAnimationDuration * 1000) + 50);
  EXPECT_DOUBLE_EQ(bar->shownProgress(), 0.5);
  EXPECT_DOUBLE_EQ(ring->shownProgress(), 0.5);

  // Without the animated flag the shown value jumps at once. Values outside 0 to 1 are clamped, so
  // 1.5 becomes 1 and -1 becomes 0.
  bar->setProgress(1.5f);
  ring->setProgress(-1);
  EXPECT_FLOAT_EQ(bar->progress(), 1.0f);
  EXPECT_DOUBLE_EQ(bar->shownProgress(), 1.0);
  EXPECT_DOUBLE_EQ(ring->progress(), 0.0);
}

// ---- Toolbar

TEST(Toolbar, FlexibleSpacesShareWhatTheItemsLeave) {
  ScreenFixture screen;
  auto* toolbar = place<Toolbar>(screen, QRect(0, 600, 375, Toolbar::kHeight));
  // The items belong to this object rather than the bar, so previous can still be asked for its
  // view after the bar has dropped it.
  QObject owner;
  auto* fixed = new BarButtonItem(BarButtonSystemItemFixedSpace, &owner);
  fixed->setWidth(32);
  auto* previous = new BarButtonItem(QStringLiteral("上一张"), BarButtonItemStylePlain, {}, &owner);
  int actions = 0;
  auto* action = new BarButtonItem(QStringLiteral("分享"), BarButtonItemStylePlain, [&] { ++actions; }, &owner);
  // Each call makes a new item, since the two gaps need a flexible space of their own.
  auto flexible = [&] { return new BarButtonItem(BarButtonSystemItemFlexibleSpace, &owner); };

  toolbar->setItems({fixed, flexible(), previous, flexible(), action});
  const QRect previousFrame = previous->view()->geometry();
  const QRect actionFrame = action->view()->geometry();
  EXPECT_EQ(actionFrame.right() + 1, 375 - Toolbar::kEdgeMargin) << "the last item ends at the right margin";
  // The fixed space fills the 32 points after the left margin, so the first flexible gap starts
  // there. QRect::right() is the last pixel inside the rectangle, hence the + 1 in the sums around
  // this one.
  const int gapBefore = previousFrame.left() - (Toolbar::kEdgeMargin + 32);
  const int gapAfter = actionFrame.left() - (previousFrame.right() + 1);
  // Whole pixels cannot always be halved evenly, so the two shares may differ by one.
  EXPECT_NEAR(gapBefore, gapAfter, 1) << "both flexible spaces got the same share";
  EXPECT_GT(gapBefore, 50);

  screen.tap(action->view(), QPoint(5, 5));
  EXPECT_EQ(actions, 1);

  toolbar->setItems({action});
  EXPECT_EQ(previous->view()->parentWidget(), nullptr) << "items no longer shown leave the bar";
  EXPECT_EQ(toolbar->items(), (QList<BarButtonItem*>{action}));
}

// ---- Touch tracking of a plain control

// The touch events one held finger sends, in order.
TEST(Control, AHeldFingerSendsExitAndEnterOncePerCrossingAndACancelWhenTheTouchIsLost) {
  const QPoint inside(50, 20);
  // A held finger counts as inside until it is more than kTouchSlop from the button, so both
  // outside points lie beyond that margin, by 5 and by 60 points.
  const QPoint justOutside(50, -Control::kTouchSlop - 5);
  const QPoint farOutside(50, -Control::kTouchSlop - 60);
  struct Case {
    const char* name;
    std::function<void(ScreenFixture&, Button*)> gesture;
    QStringList events;
  };
  // Going from outside to further outside adds no second exit. A touch lost by hiding the button
  // or deactivating the window ends in one cancel, and the later release is ignored. Disabling the
  // button drops the touch without a cancel, so only the down is heard.
  const Case cases[] = {
      {"out, further out, back in, up",
       [&](ScreenFixture& s, Button* b) {
         s.press(b, inside);
         s.move(b, justOutside);
         s.move(b, farOutside);
         s.move(b, inside);
         s.release(b, inside);
       },
       {"down", "exit", "enter", "up inside"}},
      {"out and up outside",
       [&](ScreenFixture& s, Button* b) {
         s.press(b, inside);
         s.move(b, farOutside);
         s.release(b, farOutside);
       },
       {"down", "exit", "up outside"}},
      {"hidden while held",
       [&](ScreenFixture& s, Button* b) {
         s.press(b, inside);
         b->hide();
         s.release(b, inside);
       },
       {"down", "cancel"}},
      {"window deactivated while held",
       [&](ScreenFixture& s, Button* b) {
         s.press(b, inside);
         QEvent deactivate(QEvent::WindowDeactivate);
         QApplication::sendEvent(&s.window(), &deactivate);
         s.release(b, inside);
       },
       {"down", "cancel"}},
      {"disabled while held: no more of the touch",
       [&](ScreenFixture& s, Button* b) {
         s.press(b, inside);
         b->setEnabled(false);
         s.release(b, inside);
       },
       {"down"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen and button for each case keep a touch left over from one gesture out of the
    // next.
    ScreenFixture screen;
    auto* button = place<Button>(screen, QRect(100, 300, 100, 40));
    QStringList heard;
    const std::pair<unsigned, const char*> names[] = {
        {ControlEventTouchDown, "down"},           {ControlEventTouchDragExit, "exit"},
        {ControlEventTouchDragEnter, "enter"},     {ControlEventTouchUpInside, "up inside"},
        {ControlEventTouchUpOutside, "up outside"}, {ControlEventTouchCancel, "cancel"}};
    for (const auto& [event, name] : names) {
      // The name is copied under its own capture because a structured binding cannot be captured
      // directly before C++20.
      button->addTarget(event, [&heard, name = name](Control*) { heard << name; });
    }
    c.gesture(screen, button);
    EXPECT_EQ(heard, c.events);
    // However the touch ended, even by a cancel or by disabling, the button must not be left
    // tracking or highlighted.
    EXPECT_FALSE(button->isTracking());
    EXPECT_FALSE(button->isHighlighted());
  }
}

}  // namespace
