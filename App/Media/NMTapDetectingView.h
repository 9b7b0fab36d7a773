/*
 * Declares a widget whose four mouse handlers drive a TapDetector, which calls back into tapped()
 * with a count and a point. The delegate is held weakly and may be null.
 */
#pragma once

#include "App/Media/NMTapDetectingViewDelegate.h"
#include "App/Media/TapDetector.h"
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

  bool isTrackingTouch() const override { return taps_.isTracking(); }
  void touchesCancelled() override { taps_.cancel(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void tapped(int count, const QPointF& touch);

  WeakDelegate<NMTapDetectingViewDelegate> tapDelegate_;
  // Declared after tapDelegate_, so it is destroyed first and its callback cannot meet a delegate
  // member already gone. Only a tap callback is given.
  TapDetector taps_{[this](int count, const QPointF& touch) { tapped(count, touch); }};
};
