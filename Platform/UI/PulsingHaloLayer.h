#pragma once

#include "Platform/UI/DelayedCall.h"

#include <QWidget>

#include <limits>
#include <optional>

// The pulse a halo plays: one scale animation and one opacity keyframe animation, grouped and
// repeated. Times are in seconds.
struct HaloAnimationGroup {
  double duration = 0;     // the scale and opacity animations' duration plus the pause after them
  float repeatCount = 0;   // infinity: until stopped
  bool removedOnCompletion = false;
  bool usesTimingFunction = true;  // the platform's default media timing eases the growth
  double scaleDuration = 0;
  qreal scaleFrom = 1;
  qreal scaleTo = 5.5;
  double opacityDuration = 0;
  qreal opacityValues[3] = {0, 0, 0};
  qreal opacityKeyTimes[3] = {0, 0, 1};
};

// An expanding, fading disc of colour (square: its corners stay square) laid below a view in the
// view's superview. Invisible (opacity 0) except while it pulses: each pulse scales it from 1 to
// 5.5 about its centre while its opacity runs through fromValueForAlpha, 0.6 and 0.
class PulsingHaloLayer : public QWidget {
  Q_OBJECT
 public:
  // Pulses until stopped.
  explicit PulsingHaloLayer(QWidget* parent = nullptr);
  PulsingHaloLayer(float repeatCount, QWidget* parent = nullptr);

  qreal fromValueForAlpha() const { return fromValueForAlpha_; }
  void setFromValueForAlpha(qreal value) { fromValueForAlpha_ = value; }
  qreal keyTimeForHalfOpacity() const { return keyTimeForHalfOpacity_; }
  void setKeyTimeForHalfOpacity(qreal value) { keyTimeForHalfOpacity_ = value; }
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  double pulseInterval() const { return pulseInterval_; }
  void setPulseInterval(double seconds) { pulseInterval_ = seconds; }
  bool useTimingFunction() const { return useTimingFunction_; }
  void setUseTimingFunction(bool use) { useTimingFunction_ = use; }
  // Stored only: every pulse starts at scale 1.
  qreal fromValueForRadius() const { return fromValueForRadius_; }
  void setFromValueForRadius(qreal value) { fromValueForRadius_ = value; }
  // Stored only: the halo's size is its frame and its corners stay square.
  qreal radius() const { return radius_; }
  void setRadius(qreal radius) { radius_ = radius; }
  float repeatCount() const { return repeatCount_; }
  void setRepeatCount(float count) { repeatCount_ = count; }

  const std::optional<HaloAnimationGroup>& animationGroup() const { return animationGroup_; }
  // Builds the pulse from the properties above and keeps it as animationGroup.
  void setupAnimationGroup();
  // Builds the pulse and plays it under the key "pulse", replacing one that plays.
  void startAnimation();
  // Removes every animation: the halo is invisible again.
  void stopAnimation();
  // The key of the pulse while it plays, else empty.
  QString animationKey() const { return pulsing_ ? QStringLiteral("pulse") : QString(); }

  // What is drawn now: the model's values (opacity 0, scale 1) unless a pulse is under way.
  qreal presentedOpacity() const { return presentedOpacity_; }
  qreal presentedScale() const { return presentedScale_; }

  void setFrame(const QRect& frame) { setGeometry(frame); }

 private:
  void tick();
  void present(qreal opacity, qreal scale);

  qreal fromValueForAlpha_ = 0.45;
  qreal keyTimeForHalfOpacity_ = 0.2;
  double animationDuration_ = 1;
  double pulseInterval_ = 0;
  bool useTimingFunction_ = true;
  qreal fromValueForRadius_ = 0;
  qreal radius_ = 0;
  float repeatCount_ = std::numeric_limits<float>::infinity();
  std::optional<HaloAnimationGroup> animationGroup_;
  bool pulsing_ = false;
  qint64 startMs_ = 0;
  qreal presentedOpacity_ = 0;
  qreal presentedScale_ = 1;
  DelayedCall ticker_;
};
