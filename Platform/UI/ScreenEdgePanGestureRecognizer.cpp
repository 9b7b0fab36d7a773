/*
 * Lets the base pan track the touch, then fails the gesture unless the touch began within
 * kEdgeWidth of an enabled edge.
 */
#include "Platform/UI/ScreenEdgePanGestureRecognizer.h"

ScreenEdgePanGestureRecognizer::ScreenEdgePanGestureRecognizer(QObject* parent) : PanGestureRecognizer(parent) {}

void ScreenEdgePanGestureRecognizer::touchesBegan(const QPointF& position, qint64 timeMs) {
  PanGestureRecognizer::touchesBegan(position, timeMs);
  const QPointF local = locationInView(view());
  const qreal width = view() ? view()->width() : 0;
  // In a view 300 wide, x up to 20 passes the left test and x from 280 the right.
  const bool atEdge = ((edges_ & Qt::LeftEdge) && local.x() <= kEdgeWidth) ||
                      ((edges_ & Qt::RightEdge) && local.x() >= width - kEdgeWidth);
  if (!atEdge) setState(GestureRecognizerStateFailed);
}

// It goes along the edge's normal, not along the edge.
bool ScreenEdgePanGestureRecognizer::canBegin() {
  const QPointF moved = movement();
  return qAbs(moved.x()) > qAbs(moved.y());
}
