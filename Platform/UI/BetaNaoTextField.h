#pragma once

#include "Platform/UI/AnimatedPlaceholderTextField.h"

#include <QPainterPath>

// A white line under its placeholder: editing sends a wave along the line (it is straight again
// after 1.5 s) and lifts the placeholder to the top.
class BetaNaoTextField : public AnimatedPlaceholderTextField {
  Q_OBJECT
 public:
  explicit BetaNaoTextField(QWidget* parent = nullptr, const QRect& frame = QRect());

  // The line at rest: from (0, H) to (W, H).
  QPainterPath linePath() const;
  // The line bent by the wave: a curve up to the height 50 that settles at W - 25.
  QPainterPath wavePath() const;

 protected:
  void setBorderLayer() override;
  void beginAnimationStarted() override;

 private:
  // The wave `amount` of the way from the straight line (0) to wavePath (1).
  QPainterPath wavePathAt(qreal amount) const;
  void animateCureve();

  AnimationHandle wave_;
};
