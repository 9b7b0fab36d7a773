#include "App/Media/NMTapDetectingImageView.h"

#include <QLineF>
#include <QMouseEvent>

NMTapDetectingImageView::NMTapDetectingImageView(QWidget* parent) : ImageView(parent) {}

NMTapDetectingImageView::NMTapDetectingImageView(const QImage& image, QWidget* parent) : ImageView(image, parent) {}

void NMTapDetectingImageView::touchesCancelled() {
  timer_.cancel();
  tracking_ = false;
  taps_.reset();
}

// A second touch replaces the pending long press of the first (starting the timer cancels it).
void NMTapDetectingImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return ImageView::mousePressEvent(event);
  tracking_ = true;
  pressPosition_ = event->position();
  taps_.pressed(event->position(), DelayedCall::nowMs());
  const QPointF touch = event->position();
  timer_.start(kLongPressMs, [this, touch] {
    if (auto* delegate = tapDelegate_.get()) delegate->imageViewLongPressTapDetected(this, touch);
  });
  event->accept();
}

void NMTapDetectingImageView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (tracking_) return event->accept();
  mousePressEvent(event);
}

void NMTapDetectingImageView::mouseMoveEvent(QMouseEvent* event) {
  if (tracking_ && QLineF(pressPosition_, event->position()).length() > TapCounter::kAllowableMovement) touchesCancelled();
  ImageView::mouseMoveEvent(event);
}

void NMTapDetectingImageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tracking_) return ImageView::mouseReleaseEvent(event);
  timer_.cancel();
  tracking_ = false;
  taps_.released(DelayedCall::nowMs());
  event->accept();
  auto* delegate = tapDelegate_.get();
  if (!delegate) return;
  const QPointF touch = event->position();
  switch (taps_.count()) {
    case 3:
      delegate->imageViewTripleTapDetected(this, touch);
      break;
    case 2:
      delegate->imageViewDoubleTapDetected(this, touch);
      break;
    case 1:
      delegate->imageViewSingleTapDetected(this, touch);
      break;
    default:
      break;
  }
}
