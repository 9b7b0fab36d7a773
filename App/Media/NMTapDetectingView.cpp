#include "App/Media/NMTapDetectingView.h"

#include "Platform/UI/DelayedCall.h"

#include <QLineF>
#include <QMouseEvent>

NMTapDetectingView::NMTapDetectingView(QWidget* parent) : QWidget(parent) {}

void NMTapDetectingView::touchesCancelled() {
  tracking_ = false;
  taps_.reset();
}

void NMTapDetectingView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  tracking_ = true;
  pressPosition_ = event->position();
  taps_.pressed(event->position(), DelayedCall::nowMs());
  event->accept();
}

// Qt may hand the second press of a quick pair over as a double click only; then it is the next press.
void NMTapDetectingView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (tracking_) return event->accept();
  mousePressEvent(event);
}

void NMTapDetectingView::mouseMoveEvent(QMouseEvent* event) {
  if (tracking_ && QLineF(pressPosition_, event->position()).length() > TapCounter::kAllowableMovement) touchesCancelled();
  QWidget::mouseMoveEvent(event);
}

void NMTapDetectingView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tracking_) return QWidget::mouseReleaseEvent(event);
  tracking_ = false;
  taps_.released(DelayedCall::nowMs());
  event->accept();
  auto* delegate = tapDelegate_.get();
  if (!delegate) return;
  const QPointF touch = event->position();
  switch (taps_.count()) {
    case 1:
      delegate->viewSingleTapDetected(this, touch);
      break;
    case 2:
      delegate->viewDoubleTapDetected(this, touch);
      break;
    case 3:
      delegate->viewTripleTapDetected(this, touch);
      break;
    default:
      break;
  }
}
