#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// One value that an animation moves. The start value is read when the animation starts (after its
// delay), the end value is given; a tween whose view is gone is skipped.
class Tween {
 public:
  static Tween alpha(QWidget* view, qreal to);
  static Tween frame(QWidget* view, const QRect& to);
  static Tween backgroundColor(QWidget* view, const QColor& to);
  // Any number (a layout constant, an offset); `from` is read at the start.
  static Tween number(QObject* owner, std::function<qreal()> from, qreal to, std::function<void(qreal)> apply);
  static Tween color(QObject* owner, std::function<QColor()> from, const QColor& to, std::function<void(QColor)> apply);

  // Reads the start value and answers the step that applies a progress between 0 and 1.
  std::function<void(qreal)> begin() const;

 private:
  QPointer<QObject> owner_;
  std::function<std::function<void(qreal)>()> begin_;
};

class AnimationRun;

// What animate() answers: stops the animation early (the end values are applied and the
// completion is told the animation did not finish). Holding it keeps nothing alive.
class AnimationHandle {
 public:
  AnimationHandle() = default;
  explicit AnimationHandle(std::weak_ptr<AnimationRun> run) : run_(std::move(run)) {}
  void stop();
  // Stops where it is, without the end values; the completion hears it did not finish.
  void cancel();
  bool isRunning() const;

 private:
  std::weak_ptr<AnimationRun> run_;
};

// Time-based animations of views, ticking through the current scheduler (about 60 steps a second),
// so tests finish them by advancing virtual time. Durations are in seconds.
namespace Animation {

constexpr qint64 kFrameMs = 16;

// The value a fraction t (0 to 1) of the way from a to b.
inline qreal lerp(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

AnimationHandle animate(double durationSeconds, std::vector<Tween> tweens,
                        std::function<void(bool finished)> completion = {},
                        AnimationCurve curve = AnimationCurve::EaseInOut, double delaySeconds = 0);

// Applies `changes` at once and fades from a picture of the view as it was to the view as it is.
AnimationHandle crossFade(QWidget* view, double durationSeconds, const std::function<void()>& changes,
                          std::function<void(bool finished)> completion = {});

}  // namespace Animation
