#pragma once

#include "App/Media/NMTapDetectingImageViewDelegate.h"
#include "App/Media/TapDetector.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TouchTracking.h"
#include "Platform/UI/WeakDelegate.h"

// An image view that reports taps by their count when the finger lifts, and a long press when a
// finger stays down kLongPressMs. A touch that produced a long press still reports its tap.
class NMTapDetectingImageView : public ImageView, public TouchTracking {
  Q_OBJECT
 public:
  static constexpr qint64 kLongPressMs = TapDetector::kLongPressMs;

  explicit NMTapDetectingImageView(QWidget* parent = nullptr);
  explicit NMTapDetectingImageView(const QImage& image, QWidget* parent = nullptr);

  NMTapDetectingImageViewDelegate* tapDelegate() const { return tapDelegate_.get(); }
  void setTapDelegate(NMTapDetectingImageViewDelegate* delegate) { tapDelegate_.set(delegate); }
  // Whether a long press is waiting for its time.
  bool isLongPressPending() const { return taps_.isLongPressPending(); }

  bool isTrackingTouch() const override { return taps_.isTracking(); }
  // The long press of a touch taken away never fires.
  void touchesCancelled() override { taps_.cancel(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void tapped(int count, const QPointF& touch);
  void longPressed(const QPointF& touch);

  WeakDelegate<NMTapDetectingImageViewDelegate> tapDelegate_;
  TapDetector taps_{[this](int count, const QPointF& touch) { tapped(count, touch); },
                    [this](const QPointF& touch) { longPressed(touch); }};
};
