/*
 * Clamps a target and brings the drawn value to it, at once or through a Tween. Both ways pass
 * through show(), which stores the value before asking for a repaint.
 */
#include "Platform/UI/AnimatedProgress.h"

AnimatedProgress::AnimatedProgress(QObject* owner, double animationDurationSeconds, std::function<void()> repaint)
    : owner_(owner), animationDuration_(animationDurationSeconds), repaint_(std::move(repaint)) {}

void AnimatedProgress::setProgress(qreal progress, bool animated) {
  progress_ = qBound<qreal>(0, progress, 1);
  // Cancelled rather than stopped: stop() would apply the old end value, and the new move would
  // start from there instead of from what is drawn.
  animation_.cancel();
  if (!animated) {
    show(progress_);
    return;
  }
  animation_ = Animation::animate(animationDuration_, {Tween::number(
                                                          owner_, [this] { return shown_; }, progress_,
                                                          [this](qreal value) { show(value); })});
}

void AnimatedProgress::show(qreal value) {
  shown_ = value;
  if (repaint_) repaint_();
}
