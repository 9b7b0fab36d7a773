#pragma once

#include <QPointF>

class NMTapDetectingImageView;

// What a tap-detecting image view reports; the point is in the view's own coordinates.
class NMTapDetectingImageViewDelegate {
 public:
  virtual ~NMTapDetectingImageViewDelegate() = default;
  virtual void imageViewSingleTapDetected(NMTapDetectingImageView* imageView, const QPointF& touch) {}
  virtual void imageViewDoubleTapDetected(NMTapDetectingImageView* imageView, const QPointF& touch) {}
  virtual void imageViewTripleTapDetected(NMTapDetectingImageView* imageView, const QPointF& touch) {}
  virtual void imageViewLongPressTapDetected(NMTapDetectingImageView* imageView, const QPointF& touch) {}
};
