#pragma once

#include "App/Media/NMTapDetectingViewDelegate.h"
#include "App/Media/TapCounter.h"
#include "Platform/UI/TouchTracking.h"
#include "Platform/UI/WeakDelegate.h"

#include <QWidget>

// A plain view that reports single, double and triple taps to its delegate when the finger lifts.
class NMTapDetectingView : public QWidget, public TouchTracking {
  Q_OBJECT
 public:
  explicit NMTapDetectingView(QWidget* parent = nullptr);

  NMTapDetectingViewDelegate* tapDelegate() const { return tapDelegate_.get(); }
  void setTapDelegate(NMTapDetectingViewDelegate* delegate) { tapDelegate_.set(delegate); }

  bool isTrackingTouch() const override { return tracking_; }
  void touchesCancelled() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // A finger that wanders off its press point is a drag: no tap comes of it.
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  WeakDelegate<NMTapDetectingViewDelegate> tapDelegate_;
  TapCounter taps_;
  bool tracking_ = false;
  QPointF pressPosition_;
};
