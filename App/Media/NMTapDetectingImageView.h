#pragma once

#include "App/Media/NMTapDetectingImageViewDelegate.h"
#include "App/Media/TapCounter.h"
#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TouchTracking.h"
#include "Platform/UI/WeakDelegate.h"

// An image view that reports taps by their count when the finger lifts, and a long press when a
// finger stays down kLongPressMs. A touch that produced a long press still reports its tap.
class NMTapDetectingImageView : public ImageView, public TouchTracking {
  Q_OBJECT
 public:
  static constexpr qint64 kLongPressMs = 500;

  explicit NMTapDetectingImageView(QWidget* parent = nullptr);
  explicit NMTapDetectingImageView(const QImage& image, QWidget* parent = nullptr);

  NMTapDetectingImageViewDelegate* tapDelegate() const { return tapDelegate_.get(); }
  void setTapDelegate(NMTapDetectingImageViewDelegate* delegate) { tapDelegate_.set(delegate); }
  // Whether a long press is waiting for its time.
  bool isLongPressPending() const { return timer_.isPending(); }

  bool isTrackingTouch() const override { return tracking_; }
  // The long press of a touch taken away never fires.
  void touchesCancelled() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // A finger that wanders off its press point is a drag: no tap comes of it.
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WeakDelegate<NMTapDetectingImageViewDelegate> tapDelegate_;
  TapCounter taps_;
  DelayedCall timer_;
  bool tracking_ = false;
  QPointF pressPosition_;
};
