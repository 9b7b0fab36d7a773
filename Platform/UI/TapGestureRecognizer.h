#pragma once

#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/GestureRecognizer.h"

// Recognizes `numberOfTapsRequired` taps in a row: each press lifted without moving far, and each
// next press coming soon after the last release.
class TapGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxGapMs = 350;
  static constexpr qreal kAllowableMovement = 10;

  explicit TapGestureRecognizer(QObject* parent = nullptr);

  int numberOfTapsRequired() const { return required_; }
  void setNumberOfTapsRequired(int taps) { required_ = qMax(1, taps); }

 protected:
  void touchesBegan(const QPointF& position, qint64 timeMs) override;
  void touchesMoved(const QPointF& position, qint64 timeMs) override;
  void touchesEnded(const QPointF& position, qint64 timeMs) override;
  void reset() override;
  bool awaitsMoreTouches() const override { return taps_ > 0 && taps_ < required_; }

 private:
  int required_ = 1;
  int taps_ = 0;
  QPointF down_;
  QPointF first_;
  DelayedCall gap_;
};
