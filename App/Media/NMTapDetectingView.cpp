/*
 * Turns the mouse events of a plain widget into tap reports for its delegate by way of a
 * TapDetector. Events the detector turns down go to QWidget, and moves go to both.
 */
#include "App/Media/NMTapDetectingView.h"

#include <QMouseEvent>

NMTapDetectingView::NMTapDetectingView(QWidget* parent) : QWidget(parent) {}

void NMTapDetectingView::mousePressEvent(QMouseEvent* event) {
  if (!taps_.press(event)) QWidget::mousePressEvent(event);
}

void NMTapDetectingView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!taps_.doubleClick(event)) QWidget::mouseDoubleClickEvent(event);
}

void NMTapDetectingView::mouseMoveEvent(QMouseEvent* event) {
  taps_.move(event);
  QWidget::mouseMoveEvent(event);
}

void NMTapDetectingView::mouseReleaseEvent(QMouseEvent* event) {
  if (!taps_.release(event)) QWidget::mouseReleaseEvent(event);
}

void NMTapDetectingView::tapped(int count, const QPointF& touch) {
  auto* delegate = tapDelegate_.get();
  if (!delegate) return;
  switch (count) {
    case 1:
      delegate->viewSingleTapDetected(this, touch);
      break;
    case 2:
      delegate->viewDoubleTapDetected(this, touch);
      break;
    case 3:
      delegate->viewTripleTapDetected(this, touch);
      break;
    // Only counts 1, 2 and 3 have a delegate method; another count ends here without a report.
    default:
      break;
  }
}
