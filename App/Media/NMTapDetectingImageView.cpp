/*
 * Feeds the mouse events of an image view to its TapDetector and passes what comes back, a tap
 * count or a long press, to the tap delegate. Press, double click and release go on to the base
 * class only when the detector returns false, while a move goes to both.
 */
#include "App/Media/NMTapDetectingImageView.h"

#include <QMouseEvent>

NMTapDetectingImageView::NMTapDetectingImageView(QWidget* parent) : ImageView(parent) {}

NMTapDetectingImageView::NMTapDetectingImageView(const QImage& image, QWidget* parent) : ImageView(image, parent) {}

void NMTapDetectingImageView::mousePressEvent(QMouseEvent* event) {
  if (!taps_.press(event)) ImageView::mousePressEvent(event);
}

void NMTapDetectingImageView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!taps_.doubleClick(event)) ImageView::mouseDoubleClickEvent(event);
}

void NMTapDetectingImageView::mouseMoveEvent(QMouseEvent* event) {
  taps_.move(event);
  ImageView::mouseMoveEvent(event);
}

void NMTapDetectingImageView::mouseReleaseEvent(QMouseEvent* event) {
  if (!taps_.release(event)) ImageView::mouseReleaseEvent(event);
}

void NMTapDetectingImageView::longPressed(const QPointF& touch) {
  if (auto* delegate = tapDelegate_.get()) delegate->imageViewLongPressTapDetected(this, touch);
}

void NMTapDetectingImageView::tapped(int count, const QPointF& touch) {
  auto* delegate = tapDelegate_.get();
  if (!delegate) return;
  switch (count) {
    case 3:
      delegate->imageViewTripleTapDetected(this, touch);
      break;
    case 2:
      delegate->imageViewDoubleTapDetected(this, touch);
      break;
    case 1:
      delegate->imageViewSingleTapDetected(this, touch);
      break;
    // A count outside 1 to 3 has no delegate method, so 4, for instance, is dropped here.
    default:
      break;
  }
}
