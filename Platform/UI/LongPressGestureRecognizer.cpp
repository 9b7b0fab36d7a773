/*
 * Tells a long press from a tap or a drag with a delayed call started at touch down, which a lift
 * or an early move cancels.
 */
#include "Platform/UI/LongPressGestureRecognizer.h"

#include <QLineF>

LongPressGestureRecognizer::LongPressGestureRecognizer(QObject* parent) : GestureRecognizer(parent) {}

void LongPressGestureRecognizer::touchesBegan(const QPointF& position, qint64) {
  start_ = position;
  hold_.start(qRound64(minimumSeconds_ * 1000.0), [this] { setState(GestureRecognizerStateBegan); });
}

void LongPressGestureRecognizer::touchesMoved(const QPointF& position, qint64) {
  if (state() == GestureRecognizerStatePossible) {
    // Measured straight from the starting point, not along the path; exactly the allowed distance
    // still passes.
    if (QLineF(start_, position).length() > allowableMovement_) {
      hold_.cancel();
      setState(GestureRecognizerStateFailed);
    }
    return;
  }
  setState(GestureRecognizerStateChanged);
}

void LongPressGestureRecognizer::touchesEnded(const QPointF&, qint64) {
  hold_.cancel();
  // Still possible here means the hold had not fired yet.
  setState(state() == GestureRecognizerStatePossible ? GestureRecognizerStateFailed : GestureRecognizerStateEnded);
}
