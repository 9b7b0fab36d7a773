#pragma once

#include <QPointF>

class NMTapDetectingView;

// What a tap-detecting view reports; the point is in the view's own coordinates.
class NMTapDetectingViewDelegate {
 public:
  virtual ~NMTapDetectingViewDelegate() = default;
  virtual void viewSingleTapDetected(NMTapDetectingView* view, const QPointF& touch) {}
  virtual void viewDoubleTapDetected(NMTapDetectingView* view, const QPointF& touch) {}
  virtual void viewTripleTapDetected(NMTapDetectingView* view, const QPointF& touch) {}
};
