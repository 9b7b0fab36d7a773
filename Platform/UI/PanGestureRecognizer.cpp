/*
 * Turns touch positions into a drag with a translation and a velocity. Moves and releases record
 * their sample before setting the state, so a handler of the state change reads current figures. A
 * touch lifted while still possible fails instead of ending.
 */
#include "Platform/UI/PanGestureRecognizer.h"

#include <QLineF>

PanGestureRecognizer::PanGestureRecognizer(QObject* parent) : GestureRecognizer(parent) {}

void PanGestureRecognizer::sample(const QPointF& position, qint64 timeMs) {
  current_ = position;
  samples_.emplace_back(timeMs, position);
  while (samples_.size() > 2 && timeMs - samples_.front().first > kVelocityWindowMs) samples_.pop_front();
  const auto& [firstTime, firstPosition] = samples_.front();
  const qint64 span = timeMs - firstTime;
  // 20 points over 80 ms give 250 points per second; samples sharing one timestamp give zero
  // instead of a division by zero.
  velocity_ = span > 0 ? (position - firstPosition) * (1000.0 / qreal(span)) : QPointF();
}

void PanGestureRecognizer::touchesBegan(const QPointF& position, qint64 timeMs) {
  origin_ = start_ = current_ = position;
  velocity_ = QPointF();
  samples_.clear();
  sample(position, timeMs);
}

void PanGestureRecognizer::touchesMoved(const QPointF& position, qint64 timeMs) {
  sample(position, timeMs);
  if (state() == GestureRecognizerStatePossible) {
    if (QLineF(origin_, position).length() >= kHysteresis) setState(GestureRecognizerStateBegan);
    return;
  }
  setState(GestureRecognizerStateChanged);
}

void PanGestureRecognizer::touchesEnded(const QPointF& position, qint64 timeMs) {
  sample(position, timeMs);
  setState(state() == GestureRecognizerStatePossible ? GestureRecognizerStateFailed : GestureRecognizerStateEnded);
}
