/*
 * Holds one number and passes it to a callback; direct sets and animation steps both go through
 * step(), which stores before applying.
 */
#include "Platform/UI/LayoutConstant.h"

LayoutConstant::LayoutConstant(QObject* owner, qreal constant, std::function<void(qreal)> apply)
    : QObject(owner), constant_(constant), apply_(std::move(apply)) {}

void LayoutConstant::setConstant(qreal constant) {
  // Cancelled first, or the running animation's next step would overwrite the value set here.
  running_.cancel();
  step(constant);
}

void LayoutConstant::apply() const {
  if (apply_) apply_(constant_);
}

void LayoutConstant::step(qreal value) {
  constant_ = value;
  apply();
}

Tween LayoutConstant::tweenTo(qreal target) {
  // When a caller runs this tween itself, running_ does not hold it, so setConstant() does not
  // cancel it.
  return Tween::number(this, [this] { return constant_; }, target, [this](qreal value) { step(value); });
}

AnimationHandle LayoutConstant::animateTo(qreal target, double durationSeconds, std::function<void(bool)> completion,
                                          AnimationCurve curve, double delaySeconds) {
  running_.cancel();
  running_ = Animation::animate(durationSeconds, {tweenTo(target)}, std::move(completion), curve, delaySeconds);
  return running_;
}
