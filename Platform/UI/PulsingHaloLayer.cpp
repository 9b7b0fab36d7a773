/*
 * Plays the halo's pulse by working out scale and opacity from the time since the start and
 * setting them on the widget's layer, frame by frame. startAnimation() copies the properties into
 * animationGroup_, and tick() reads that copy, so a property set during a pulse has no effect
 * until the group is built again. Each tick arms the next one, and present() is the one place
 * where the drawn values change.
 */
#include "Platform/UI/PulsingHaloLayer.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace {

// The platform's default media timing: a gentle ease in, a long ease out.
qreal defaultMediaTiming(qreal progress) {
  static const QEasingCurve curve = [] {
    QEasingCurve bezier(QEasingCurve::BezierSpline);
    bezier.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return bezier;
  }();
  return curve.valueForProgress(progress);
}

// Linear between keyframes; `times` rise from 0 to 1.
qreal keyframeValue(const qreal (&values)[3], const qreal (&times)[3], qreal progress) {
  // With values 0.45, 0.6, 0 at times 0, 0.2, 1, progress 0.1 gives 0.525 and progress 0.6 gives
  // 0.3. Progress outside the times takes the nearest end's value.
  if (progress <= times[0]) return values[0];
  for (int i = 1; i < 3; ++i) {
    if (progress <= times[i]) {
      const qreal span = times[i] - times[i - 1];
      const qreal t = span > 0 ? (progress - times[i - 1]) / span : 1;
      return values[i - 1] + (values[i] - values[i - 1]) * t;
    }
  }
  return values[2];
}

}  // namespace

PulsingHaloLayer::PulsingHaloLayer(QWidget* parent)
    : PulsingHaloLayer(std::numeric_limits<float>::infinity(), parent) {}

PulsingHaloLayer::PulsingHaloLayer(float repeatCount, QWidget* parent) : QWidget(parent), repeatCount_(repeatCount) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  View::setBackgroundColor(this, QColor::fromRgbF(0, 0.478f, 1, 1));
  present(0, 1);
}

void PulsingHaloLayer::setupAnimationGroup() {
  HaloAnimationGroup group;
  // The pause belongs to the cycle: a 1 s animation with a 0.5 s interval repeats every 1.5 s.
  group.duration = animationDuration_ + pulseInterval_;
  group.repeatCount = repeatCount_;
  group.removedOnCompletion = false;
  group.usesTimingFunction = useTimingFunction_;
  group.scaleDuration = animationDuration_;
  group.scaleFrom = 1;
  group.scaleTo = 5.5;
  group.opacityDuration = animationDuration_;
  group.opacityValues[0] = fromValueForAlpha_;
  group.opacityValues[1] = 0.6;
  group.opacityValues[2] = 0;
  group.opacityKeyTimes[0] = 0;
  group.opacityKeyTimes[1] = keyTimeForHalfOpacity_;
  group.opacityKeyTimes[2] = 1;
  animationGroup_ = group;
}

void PulsingHaloLayer::startAnimation() {
  setupAnimationGroup();
  pulsing_ = true;
  // Resetting the start makes a restart begin again at scale 1; the direct tick() then draws the
  // first frame without waiting for the ticker.
  startMs_ = DelayedCall::nowMs();
  tick();
}

void PulsingHaloLayer::stopAnimation() {
  pulsing_ = false;
  ticker_.cancel();
  present(0, 1);
}

void PulsingHaloLayer::tick() {
  if (!pulsing_ || !animationGroup_) return;
  const HaloAnimationGroup& group = *animationGroup_;
  const double elapsed = double(DelayedCall::nowMs() - startMs_) / 1000.0;
  // A cycle of no length counts as infinitely many pulses, which avoids a division by zero and
  // ends a finite repeat count on the first tick.
  const double pulses = group.duration > 0 ? elapsed / group.duration : HUGE_VAL;
  // A repeat count of 0 plays one pulse, as on the phone.
  if (!std::isinf(group.repeatCount) && pulses >= std::max(1.0, double(group.repeatCount))) {
    // Played out: the pulse stays in the list but draws the model's values.
    ticker_.cancel();
    present(0, 1);
    return;
  }
  // Time inside the current cycle: with a cycle of 1.5 s, 3.4 s elapsed is 2.27 pulses, so two
  // whole cycles are taken off and 0.4 s remains.
  const double local = elapsed - std::floor(pulses) * group.duration;
  if (local >= group.scaleDuration) {
    present(0, 1);  // the pause between pulses
  } else {
    const qreal progress = group.scaleDuration > 0 ? local / group.scaleDuration : 1;
    // Easing bends the growth alone; the opacity below follows plain time, so its key times are
    // true fractions of the animation.
    const qreal growth = group.usesTimingFunction ? defaultMediaTiming(progress) : progress;
    const qreal scale = group.scaleFrom + (group.scaleTo - group.scaleFrom) * growth;
    const qreal opacityProgress = group.opacityDuration > 0 ? local / group.opacityDuration : 1;
    present(keyframeValue(group.opacityValues, group.opacityKeyTimes, opacityProgress), scale);
  }
  ticker_.start(Animation::kFrameMs, [this] { tick(); });
}

void PulsingHaloLayer::present(qreal opacity, qreal scale) {
  presentedOpacity_ = opacity;
  presentedScale_ = scale;
  Layer* layer = View::layer(this);
  layer->setOpacity(opacity);
  layer->setTransform(QTransform::fromScale(scale, scale));
}
