/*
 * Counts lifted presses up to the required number, failing when a press drifts over 10 from where
 * it landed or the next comes too late.
 */
#include "Platform/UI/TapGestureRecognizer.h"

#include <QLineF>

TapGestureRecognizer::TapGestureRecognizer(QObject* parent) : GestureRecognizer(parent) {}

void TapGestureRecognizer::touchesBegan(const QPointF& position, qint64) {
  gap_.cancel();
  // Later presses are measured from the first one, with a wider limit of 40, so small shifts
  // between taps pass.
  if (taps_ > 0 && QLineF(first_, position).length() > 4 * kAllowableMovement) {
    setState(GestureRecognizerStateFailed);
    return;
  }
  if (taps_ == 0) first_ = position;
  down_ = position;
}

void TapGestureRecognizer::touchesMoved(const QPointF& position, qint64) {
  if (QLineF(down_, position).length() > kAllowableMovement) setState(GestureRecognizerStateFailed);
}

void TapGestureRecognizer::touchesEnded(const QPointF& position, qint64) {
  ++taps_;
  if (taps_ >= required_) {
    setState(GestureRecognizerStateRecognized);
    return;
  }
  gap_.start(kMaxGapMs, [this] { setState(GestureRecognizerStateFailed); });
}

void TapGestureRecognizer::reset() {
  taps_ = 0;
  gap_.cancel();
}
