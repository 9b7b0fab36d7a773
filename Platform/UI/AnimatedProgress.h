#pragma once

#include "Platform/UI/Animation.h"

#include <QObject>

#include <functional>

// The progress a bar or a ring shows, 0 to 1, and the value drawn now, which follows the progress
// at once or over an animation. The owner is told through `repaint` whenever the drawn value moves.
class AnimatedProgress {
 public:
  // The animation stops stepping once `owner` is gone.
  AnimatedProgress(QObject* owner, double animationDurationSeconds, std::function<void()> repaint);

  qreal progress() const { return progress_; }
  // Kept between 0 and 1 and answered at once; animated, the drawn value moves there over the duration.
  void setProgress(qreal progress, bool animated);

  qreal shown() const { return shown_; }

 private:
  void show(qreal value);

  QObject* owner_;
  double animationDuration_;
  std::function<void()> repaint_;
  qreal progress_ = 0;
  qreal shown_ = 0;
  AnimationHandle animation_;
};
