/*
 * Turns presses, moves and releases into tap counts and long presses. A press starts tracking, is
 * counted and arms the timer; a release stops the timer and reports the count; a move too far
 * cancels the touch and the row.
 */
#include "App/Media/TapDetector.h"

#include <QLineF>
#include <QMouseEvent>

TapDetector::TapDetector(TapBlock tapped, LongPressBlock longPressed)
    : tapped_(std::move(tapped)), longPressed_(std::move(longPressed)) {}

void TapDetector::cancel() {
  longPress_.cancel();
  tracking_ = false;
  taps_.reset();
}

// A second touch replaces the pending long press of the first (starting the timer cancels it).
bool TapDetector::press(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  tracking_ = true;
  pressPosition_ = event->position();
  taps_.pressed(event->position(), DelayedCall::nowMs());
  if (longPressed_) {
    // Copied because the timer fires after this handler, when the event is gone.
    const QPointF touch = event->position();
    longPress_.start(kLongPressMs, [this, touch] {
      if (longPressed_) longPressed_(touch);
    });
  }
  event->accept();
  return true;
}

bool TapDetector::doubleClick(QMouseEvent* event) {
  // While a press is tracked the double click is taken but not counted, so one press does not
  // count twice.
  if (!tracking_) return press(event);
  event->accept();
  return true;
}

void TapDetector::move(QMouseEvent* event) {
  if (tracking_ && QLineF(pressPosition_, event->position()).length() > TapCounter::kAllowableMovement) cancel();
}

bool TapDetector::release(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tracking_) return false;
  longPress_.cancel();
  tracking_ = false;
  taps_.released(DelayedCall::nowMs());
  event->accept();
  if (tapped_) tapped_(taps_.count(), event->position());
  return true;
}
