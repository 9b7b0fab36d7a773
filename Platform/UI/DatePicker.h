#pragma once

#include "Platform/UI/Control.h"

#include <QDateTime>
#include <QList>

enum DatePickerMode : int { DatePickerModeTime = 0, DatePickerModeDate = 1, DatePickerModeDateAndTime = 2 };

// Picks a date on turning columns (year, month, day; hours and minutes in the time modes). A tap on
// a row above or below the middle one, a drag or the mouse wheel turns that column; month, day,
// hour and minute wrap round without touching the larger fields, as wheels do. The date never
// leaves the minimum and maximum: a turn past a limit stops at the limit. A user's change sends
// value-changed; setting the date in code sends nothing. Local time.
class DatePicker : public Control {
  Q_OBJECT
 public:
  enum Field { Year, Month, Day, Hour, Minute };

  static constexpr int kRowHeight = 36;
  static constexpr int kHeight = 216;

  explicit DatePicker(QWidget* parent = nullptr);

  DatePickerMode datePickerMode() const { return mode_; }
  void setDatePickerMode(DatePickerMode mode);

  QDateTime date() const { return date_; }
  // An invalid date is ignored; the date is kept within the limits.
  void setDate(const QDateTime& date, bool animated = false);

  // An invalid date removes the limit. Setting a limit moves the current date inside it.
  QDateTime minimumDate() const { return minimumDate_; }
  void setMinimumDate(const QDateTime& date);
  QDateTime maximumDate() const { return maximumDate_; }
  void setMaximumDate(const QDateTime& date);

  // The columns the mode shows, left to right, and where each lies.
  QList<Field> fields() const;
  QRectF columnRect(int column) const;
  // The middle of the row `offset` rows below the selected one in `column` (negative: above).
  QPoint rowCentre(int column, int offset) const;

  QSize sizeHint() const override { return QSize(320, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QDateTime clamped(const QDateTime& date) const;
  // The date with one field turned by `steps`, unclamped.
  static QDateTime turned(const QDateTime& date, Field field, int steps);
  static QString text(const QDateTime& date, Field field);
  bool withinLimits(const QDateTime& date) const;
  int columnAt(qreal x) const;
  // A turn made by the user: clamps, and reports a change.
  void turn(int column, int steps);

  DatePickerMode mode_ = DatePickerModeDateAndTime;
  QDateTime date_;
  QDateTime minimumDate_;
  QDateTime maximumDate_;
  int pressColumn_ = -1;
  qreal pressY_ = 0;
  int draggedRows_ = 0;
  qreal wheelRemainder_ = 0;
};
