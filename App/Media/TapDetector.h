#pragma once

#include "App/Media/TapCounter.h"
#include "Platform/UI/DelayedCall.h"

#include <QPointF>

#include <functional>

class QMouseEvent;

// The touch handling of the tap-detecting views: a view hands it its left-button mouse events and
// hears a tap by its count when the finger lifts, and, when it asked for one, a long press when a
// finger stays down kLongPressMs. A finger that wanders off its press point is a drag: no tap and
// no long press come of it. A touch that produced a long press still reports its tap.
class TapDetector {
 public:
  static constexpr qint64 kLongPressMs = 500;

  // The tap count of the lifted touch (1, 2, 3, ...) and where it lifted, in the view's coordinates.
  using TapBlock = std::function<void(int count, const QPointF& touch)>;
  // Where the touch began.
  using LongPressBlock = std::function<void(const QPointF& touch)>;

  explicit TapDetector(TapBlock tapped, LongPressBlock longPressed = {});

  // Each answers whether the detector took the event; the view passes on what it did not take.
  bool press(QMouseEvent* event);
  // Qt may hand the second press of a quick pair over as a double click only; then it is the next press.
  bool doubleClick(QMouseEvent* event);
  // Never takes the move: the view passes it on.
  void move(QMouseEvent* event);
  bool release(QMouseEvent* event);

  bool isTracking() const { return tracking_; }
  bool isLongPressPending() const { return longPress_.isPending(); }
  // The touch was taken away: no tap and no long press come of it, and the row of taps ends.
  void cancel();

 private:
  TapBlock tapped_;
  LongPressBlock longPressed_;
  TapCounter taps_;
  DelayedCall longPress_;
  bool tracking_ = false;
  QPointF pressPosition_;
};
