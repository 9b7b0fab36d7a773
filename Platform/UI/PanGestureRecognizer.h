#pragma once

#include "Platform/UI/GestureRecognizer.h"

#include <deque>

// Begins once the finger has moved a few points, then follows it; reports the translation since
// the start and the speed of the last tenth of a second, in points per second.
class PanGestureRecognizer : public GestureRecognizer {
  Q_OBJECT
 public:
  static constexpr qreal kHysteresis = 10;
  static constexpr qint64 kVelocityWindowMs = 100;

  explicit PanGestureRecognizer(QObject* parent = nullptr);

  QPointF translationInView(const QWidget* view = nullptr) const { return current_ - start_; }
  void setTranslation(const QPointF& translation) { start_ = current_ - translation; }
  QPointF velocityInView(const QWidget* view = nullptr) const { return velocity_; }

 protected:
  void touchesBegan(const QPointF& position, qint64 timeMs) override;
  void touchesMoved(const QPointF& position, qint64 timeMs) override;
  void touchesEnded(const QPointF& position, qint64 timeMs) override;
  // The movement so far, for subclasses deciding whether they may begin.
  QPointF movement() const { return current_ - origin_; }

 private:
  void sample(const QPointF& position, qint64 timeMs);

  QPointF origin_;
  QPointF start_;
  QPointF current_;
  QPointF velocity_;
  std::deque<std::pair<qint64, QPointF>> samples_;
};
