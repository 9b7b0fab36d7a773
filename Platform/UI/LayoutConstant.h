#pragma once

#include "Platform/UI/Animation.h"

#include <QObject>

#include <functional>

// One number that places a moving view (a panel's top, a button's bottom distance, a bar's
// alpha): its value, and the step that applies it. The screen calls apply() from
// viewDidLayoutSubviews, so a layout pass places the view where the value says; animating the
// value (through the scheduler's tweens) moves the view, and a layout pass in between puts it
// where the animation has got to instead of undoing it.
class LayoutConstant : public QObject {
  Q_OBJECT
 public:
  LayoutConstant(QObject* owner, qreal constant, std::function<void(qreal)> apply);

  qreal constant() const { return constant_; }
  // Stops an animation of this value, stores the new one and applies it.
  void setConstant(qreal constant);
  // Applies the current value again (a layout pass).
  void apply() const;

  // A tween of this value for Animation::animate, to run with other tweens under one curve.
  Tween tweenTo(qreal target);
  // Animates the value to `target`; a later animate or setConstant takes over from where it is.
  AnimationHandle animateTo(qreal target, double durationSeconds, std::function<void(bool finished)> completion = {},
                            AnimationCurve curve = AnimationCurve::EaseInOut, double delaySeconds = 0);
  bool isAnimating() const { return running_.isRunning(); }

 private:
  void step(qreal value);

  qreal constant_;
  std::function<void(qreal)> apply_;
  AnimationHandle running_;
};
