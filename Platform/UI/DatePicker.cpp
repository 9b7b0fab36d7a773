/*
 * Shows a date as columns of values around a middle row and changes it by turning one column at a
 * time. Drags, taps and the wheel are each converted to a column and a number of rows, and all go
 * through turn(), which steps the field, clamps the result and reports a real change. Painting
 * uses the same stepping for the rows around the middle, so a row shows what turning to it would
 * give before the limits apply. The list from fields() gives the column numbers their meaning
 * everywhere.
 */
#include "Platform/UI/DatePicker.h"

#include "Platform/Runtime/Scheduler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// The remainder of a negative number is negative in C++, hence the second step: for -1 of 12, -1 +
// 12 = 11.
int wrap(int value, int count) { return ((value % count) + count) % count; }
}  // namespace

DatePicker::DatePicker(QWidget* parent) : Control(parent), date_(Scheduler::current().now()) {
  // Milliseconds are dropped at the start because turning the hour or minute rebuilds the time
  // without them.
  date_ = date_.addMSecs(-date_.time().msec());
  resize(sizeHint());
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
  mode_ = mode;
  update();
}

void DatePicker::setDate(const QDateTime& date, bool) {
  if (!date.isValid()) return;
  date_ = clamped(date);
  update();
}

void DatePicker::setMinimumDate(const QDateTime& date) {
  minimumDate_ = date;
  // A minimum above the maximum moves the maximum up to it.
  if (minimumDate_.isValid() && maximumDate_.isValid() && maximumDate_ < minimumDate_) maximumDate_ = minimumDate_;
  // The limits are in order by now, so clamping cannot meet a minimum above the maximum.
  date_ = clamped(date_);
  update();
}

void DatePicker::setMaximumDate(const QDateTime& date) {
  maximumDate_ = date;
  // The limit set last wins: a maximum below the minimum pulls the minimum down to it.
  if (minimumDate_.isValid() && maximumDate_.isValid() && minimumDate_ > maximumDate_) minimumDate_ = maximumDate_;
  date_ = clamped(date_);
  update();
}

QDateTime DatePicker::clamped(const QDateTime& date) const {
  if (minimumDate_.isValid() && date < minimumDate_) return minimumDate_;
  if (maximumDate_.isValid() && date > maximumDate_) return maximumDate_;
  return date;
}

bool DatePicker::withinLimits(const QDateTime& date) const { return clamped(date) == date; }

QDateTime DatePicker::turned(const QDateTime& date, Field field, int steps) {
  const QDate day = date.date();
  const QTime time = date.time();
  switch (field) {
    case Year:
      // The one field that does not wrap. 29 February moves to 28 February when the new year is
      // not a leap year.
      return QDateTime(day.addYears(steps), time);
    case Month: {
      // Months count from 0 while wrapping: December plus 1 gives 12, wraps to 0 and becomes
      // January of the same year.
      const int month = wrap(day.month() - 1 + steps, 12) + 1;
      // The day is cut to the new month's length, as 31 January would otherwise turn into an
      // invalid date. It is not remembered: 31 January turned to February and back gives 28 or 29
      // January.
      const int dayOfMonth = qMin(day.day(), QDate(day.year(), month, 1).daysInMonth());
      return QDateTime(QDate(day.year(), month, dayOfMonth), time);
    }
    case Day:
      // Stays in the month: one step on from the 31st of a 31-day month is the 1st of that same
      // month.
      return QDateTime(QDate(day.year(), day.month(), wrap(day.day() - 1 + steps, day.daysInMonth()) + 1), time);
    case Hour:
      return QDateTime(day, QTime(wrap(time.hour() + steps, 24), time.minute(), time.second()));
    case Minute:
      return QDateTime(day, QTime(time.hour(), wrap(time.minute() + steps, 60), time.second()));
  }
  return date;
}

QString DatePicker::text(const QDateTime& date, Field field) {
  switch (field) {
    case Year:
      return QStringLiteral("%1年").arg(date.date().year());
    case Month:
      return QStringLiteral("%1月").arg(date.date().month());
    case Day:
      return QStringLiteral("%1日").arg(date.date().day());
    case Hour:
      return QStringLiteral("%1").arg(date.time().hour(), 2, 10, QLatin1Char('0'));
    case Minute:
      return QStringLiteral("%1").arg(date.time().minute(), 2, 10, QLatin1Char('0'));
  }
  return {};
}

QList<DatePicker::Field> DatePicker::fields() const {
  switch (mode_) {
    case DatePickerModeTime:
      return {Hour, Minute};
    case DatePickerModeDate:
      return {Year, Month, Day};
    case DatePickerModeDateAndTime:
      // Leaves the switch for the full list below, which also serves a mode value outside the
      // enum.
      break;
  }
  return {Year, Month, Day, Hour, Minute};
}

QRectF DatePicker::columnRect(int column) const {
  const int count = int(fields().size());
  if (column < 0 || column >= count) return {};
  const qreal columnWidth = qreal(width()) / count;
  return QRectF(column * columnWidth, 0, columnWidth, height());
}

QPoint DatePicker::rowCentre(int column, int offset) const {
  const QRectF area = columnRect(column);
  // At the default height of 216 the middle is 108, so offset -1 gives y = 72.
  return QPointF(area.center().x(), height() / 2.0 + offset * kRowHeight).toPoint();
}

int DatePicker::columnAt(qreal x) const {
  const int count = int(fields().size());
  if (count == 0 || x < 0 || x >= width()) return -1;
  // With five columns across 320, each is 64 wide and x = 130 falls in column 2. The cap keeps
  // rounding at the right edge from giving a column past the last.
  return qMin(count - 1, int(x / (qreal(width()) / count)));
}

void DatePicker::turn(int column, int steps) {
  const QList<Field> shown = fields();
  if (steps == 0 || column < 0 || column >= shown.size()) return;
  const QDateTime next = clamped(turned(date_, shown[column], steps));
  // At a limit the clamped result can equal the current date, and then no value-changed is sent.
  if (next == date_) return;
  date_ = next;
  update();
  // Sent after date_ is stored, so an action that reads date() gets the new value.
  sendActionsForControlEvents(ControlEventValueChanged);
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
  // A press with another button leaves -1, which keeps later moves and the release from turning
  // anything.
  pressColumn_ = event->button() == Qt::LeftButton ? columnAt(event->position().x()) : -1;
  pressY_ = event->position().y();
  draggedRows_ = 0;
  Control::mousePressEvent(event);
}

void DatePicker::mouseMoveEvent(QMouseEvent* event) {
  if (isTracking() && pressColumn_ >= 0) {
    // Dragging up brings later values to the middle, a row per row height.
    const int rows = int((pressY_ - event->position().y()) / kRowHeight);
    if (rows != draggedRows_) {
      // Only the rows not yet applied are turned. From a press at y = 150, moving to 70 gives 2
      // rows; going on to 40 gives 3, so one more step.
      const int steps = rows - draggedRows_;
      draggedRows_ = rows;
      turn(pressColumn_, steps);
    }
  }
  Control::mouseMoveEvent(event);
}

void DatePicker::mouseReleaseEvent(QMouseEvent* event) {
  // Worked out before the base class handles the release, since that ends tracking. A tap must end
  // inside the picker itself, not merely within the wider touch-up reach.
  const bool tap = isTracking() && event->button() == Qt::LeftButton && draggedRows_ == 0 && pressColumn_ >= 0 &&
                   rect().contains(event->position().toPoint());
  const int column = pressColumn_;
  pressColumn_ = -1;
  // The base class sends the touch-up, and an action may delete the picker.
  QPointer<DatePicker> self(this);
  Control::mouseReleaseEvent(event);
  if (!self || !tap) return;
  // A tap on a row turns that row into the middle.
  const qreal offset = (event->position().y() - height() / 2.0) / kRowHeight;
  // At height 216, a tap at y = 150 is (150 - 108) / 36 = 1.17 rows down and turns one step; a tap
  // on the middle row rounds to 0, which turn() ignores.
  turn(column, qRound(offset));
}

void DatePicker::wheelEvent(QWheelEvent* event) {
  const int column = columnAt(event->position().x());
  if (column < 0) return QWidget::wheelEvent(event);
  // One notch (120) is one row; wheeling down brings later values.
  wheelRemainder_ += -event->angleDelta().y() / 120.0;
  const int steps = int(wheelRemainder_);
  // The fraction is kept for fine-grained wheels: four events of -30 add 0.25 each, and the fourth
  // turns one row.
  wheelRemainder_ -= steps;
  turn(column, steps);
  event->accept();
}

void DatePicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal middle = height() / 2.0;
  const QRectF selection(0, middle - kRowHeight / 2.0, width(), kRowHeight);
  painter.fillRect(selection, QColor(0, 0, 0, 10));
  painter.setPen(QPen(QColor(0, 0, 0, 50), 0.5));
  painter.drawLine(selection.topLeft(), selection.topRight());
  painter.drawLine(selection.bottomLeft(), selection.bottomRight());

  QFont font = painter.font();
  font.setPixelSize(20);
  // Only whole rows: a cut-off value above or below reads as a different one.
  const int rowsEachSide = qMax(0, int((middle - kRowHeight / 2.0) / kRowHeight));
  const QList<Field> shown = fields();
  for (int column = 0; column < shown.size(); ++column) {
    const QRectF area = columnRect(column);
    // At height 216 there is room for (108 - 18) / 36 = 2.5 rows on each side, cut to 2, so five
    // rows are drawn.
    for (int offset = -rowsEachSide; offset <= rowsEachSide; ++offset) {
      const QDateTime value = turned(date_, shown[column], offset);
      // Rows fade away from the middle; values past a limit are grey.
      QColor ink = withinLimits(value) ? QColor(Qt::black) : QColor(Qt::gray);
      // The alpha is 0.45 one row away and 0.3 two rows away, and never falls below 0.15.
      ink.setAlphaF(offset == 0 ? 1.0 : qMax(0.15, 0.6 - 0.15 * qAbs(offset)));
      font.setPixelSize(offset == 0 ? 21 : 18);
      painter.setFont(font);
      painter.setPen(ink);
      // Half a row is taken off so that offset 0 is centred on the middle line, inside the
      // selection band.
      painter.drawText(QRectF(area.left(), middle + (offset - 0.5) * kRowHeight, area.width(), kRowHeight),
                       Qt::AlignCenter, text(value, shown[column]));
    }
  }
}
