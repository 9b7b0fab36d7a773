#pragma once

#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/GestureRecognizer.h"

// Begins when a press has been held for the minimum duration without moving far; then reports
// changes as the finger moves and ends when it lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  explicit LongPressGestureRecognizer(QObject* parent = nullptr);

  double minimumPressDuration() const { return minimumSeconds_; }
  void setMinimumPressDuration(double seconds) { minimumSeconds_ = seconds; }
  qreal allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(qreal points) { allowableMovement_ = points; }

 protected:
  void touchesBegan(const QPointF& position, qint64 timeMs) override;
  void touchesMoved(const QPointF& position, qint64 timeMs) override;
  void touchesEnded(const QPointF& position, qint64 timeMs) override;
  void reset() override { hold_.cancel(); }

 private:
  double minimumSeconds_ = 0.5;
  qreal allowableMovement_ = 10;
  QPointF start_;
  DelayedCall hold_;
};
