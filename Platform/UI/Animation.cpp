/*
 * Runs animations on a timer. animate() wraps the tweens in an AnimationRun, which after any delay
 * turns each Tween into a step function and feeds those steps an eased progress until the duration
 * has passed. The static live() set owns a run until finish() takes it out, while an
 * AnimationHandle holds only a weak pointer. Normal end, stop and cancel all go through finish(),
 * so the completion is called at most once. crossFade() uses the same machinery to fade a snapshot
 * widget.
 */
#include "Platform/UI/Animation.h"

#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/View.h"

#include <QEasingCurve>
#include <QPainter>

#include <set>

namespace {

using Animation::lerp;

// An invalid colour counts as transparent black. From invalid to opaque white, t = 0.5 gives mid
// grey at half alpha.
QColor lerpTweenColor(const QColor& a, const QColor& b, qreal t) {
  const QColor from = a.isValid() ? a : QColor(0, 0, 0, 0);
  const QColor to = b.isValid() ? b : QColor(0, 0, 0, 0);
  return QColor::fromRgbF(float(lerp(from.redF(), to.redF(), t)), float(lerp(from.greenF(), to.greenF(), t)),
                          float(lerp(from.blueF(), to.blueF(), t)), float(lerp(from.alphaF(), to.alphaF(), t)));
}

QEasingCurve easing(AnimationCurve curve) {
  switch (curve) {
    case AnimationCurve::EaseIn: return QEasingCurve(QEasingCurve::InQuad);
    case AnimationCurve::EaseOut: return QEasingCurve(QEasingCurve::OutQuad);
    case AnimationCurve::Linear: return QEasingCurve(QEasingCurve::Linear);
    case AnimationCurve::EaseInOut: break;
  }
  return QEasingCurve(QEasingCurve::InOutQuad);
}

}  // namespace

Tween Tween::number(QObject* owner, std::function<qreal()> from, qreal to, std::function<void(qreal)> apply) {
  Tween tween;
  tween.owner_ = owner;
  tween.begin_ = [from = std::move(from), to, apply = std::move(apply)]() -> std::function<void(qreal)> {
    const qreal start = from();
    return [start, to, apply](qreal t) { apply(lerp(start, to, t)); };
  };
  return tween;
}

Tween Tween::color(QObject* owner, std::function<QColor()> from, const QColor& to, std::function<void(QColor)> apply) {
  Tween tween;
  tween.owner_ = owner;
  tween.begin_ = [from = std::move(from), to, apply = std::move(apply)]() -> std::function<void(qreal)> {
    const QColor start = from();
    // The end hands over `to` itself, so an invalid target arrives as invalid, not as the
    // transparent black that blending puts in its place.
    return [start, to, apply](qreal t) { apply(t >= 1.0 ? to : lerpTweenColor(start, to, t)); };
  };
  return tween;
}

Tween Tween::alpha(QWidget* view, qreal to) {
  return number(view, [view] { return View::alpha(view); }, to, [view](qreal a) { View::setAlpha(view, a); });
}

Tween Tween::backgroundColor(QWidget* view, const QColor& to) {
  return color(view, [view] { return View::backgroundColor(view); }, to,
               [view](QColor c) { View::setBackgroundColor(view, c); });
}

Tween Tween::frame(QWidget* view, const QRect& to) {
  Tween tween;
  tween.owner_ = view;
  tween.begin_ = [view, to]() -> std::function<void(qreal)> {
    const QRect start = view->geometry();
    return [view, start, to](qreal t) {
      // Position and size are rounded separately to whole pixels: x going from 10 to 15 is 12.5 at
      // t = 0.5 and lands on 13.
      view->setGeometry(QRect(qRound(lerp(start.x(), to.x(), t)), qRound(lerp(start.y(), to.y(), t)),
                              qRound(lerp(start.width(), to.width(), t)), qRound(lerp(start.height(), to.height(), t))));
    };
  };
  return tween;
}

std::function<void(qreal)> Tween::begin() const {
  // An empty function tells prepareSteps() to leave this tween out.
  if (owner_.isNull() || !begin_) return {};
  auto step = begin_();
  QPointer<QObject> owner = owner_;
  return [owner, step](qreal t) {
    // Checked again at each step, as the owner can be deleted while the animation runs; the
    // captured raw pointers must not be used after that.
    if (owner) step(t);
  };
}

// One running animation. The set below keeps it alive until it ends.
class AnimationRun : public std::enable_shared_from_this<AnimationRun> {
 public:
  AnimationRun(qint64 durationMs, std::vector<Tween> tweens, std::function<void(bool)> completion, AnimationCurve curve)
      : durationMs_(durationMs), tweens_(std::move(tweens)), completion_(std::move(completion)), curve_(easing(curve)) {}

  static std::set<std::shared_ptr<AnimationRun>>& live() {
    static std::set<std::shared_ptr<AnimationRun>> runs;
    return runs;
  }

  void start(qint64 delayMs) {
    // The timer callbacks capture a bare `this`, so the set has to own the run before one is
    // scheduled.
    live().insert(shared_from_this());
    if (delayMs > 0)
      timer_.start(delayMs, [this] { begin(); });
    else
      begin();
  }

  void stop() { finish(false); }
  void cancel() { finish(false, false); }

 private:
  void begin() {
    startMs_ = DelayedCall::nowMs();
    prepareSteps();
    tick();
  }

  void prepareSteps() {
    for (const Tween& tween : tweens_)
      if (auto step = tween.begin()) steps_.push_back(std::move(step));
  }

  void tick() {
    // A step may end this very animation (a scroll delegate that sets the offset from did-scroll):
    // stay alive until the step returns.
    auto self = shared_from_this();
    // Progress comes from the clock, not from a count of ticks, so a late tick catches up. At 150
    // of 200 ms the fraction is 0.75, which the ease-in-out curve turns into 0.875.
    const qint64 elapsed = DelayedCall::nowMs() - startMs_;
    if (elapsed >= durationMs_) {
      // A zero-length animation applies its values now and reports on the next scheduler turn.
      if (durationMs_ <= 0 && !reportedZero_) {
        reportedZero_ = true;
        apply(1.0);
        // finish(true) applies 1.0 again, so the steps of a zero-length run meet their end value
        // twice.
        timer_.start(0, [this] { finish(true); });
        return;
      }
      finish(true);
      return;
    }
    apply(curve_.valueForProgress(qreal(elapsed) / qreal(durationMs_)));
    // The last wait is shortened to end on time: at 192 of 200 ms it is 8 ms, not 16.
    timer_.start(qMin(Animation::kFrameMs, durationMs_ - elapsed), [this] { tick(); });
  }

  void apply(qreal t) {
    for (auto& step : steps_) {
      step(t);
      // The t < 1.0 test matters because finish() sets done_ before it applies the end values;
      // without it only the first step would reach its end.
      if (done_ && t < 1.0) return;  // stopped or cancelled by the step: what it left stands
    }
  }

  void finish(bool finished, bool applyEnd = true) {
    if (done_) return;
    // Set before any step or the completion runs, so a stop() or cancel() made from inside them
    // returns at the check above.
    done_ = true;
    timer_.cancel();
    if (applyEnd) {
      if (startMs_ < 0) prepareSteps();  // stopped during its delay: the end values still apply
      apply(1.0);
    }
    // Erasing may drop the last owner, so this reference keeps the run alive until the completion
    // has returned.
    auto self = shared_from_this();
    live().erase(self);
    if (completion_) completion_(finished);
  }

  qint64 durationMs_;
  std::vector<Tween> tweens_;
  std::function<void(bool)> completion_;
  QEasingCurve curve_;
  std::vector<std::function<void(qreal)>> steps_;
  // Negative until begin() has run, which is how finish() knows that no steps have been prepared.
  qint64 startMs_ = -1;
  bool done_ = false;
  bool reportedZero_ = false;
  DelayedCall timer_;
};

void AnimationHandle::stop() {
  // On a default handle, or once the run is gone, lock() gives null and the call does nothing.
  if (auto run = run_.lock()) run->stop();
}

void AnimationHandle::cancel() {
  if (auto run = run_.lock()) run->cancel();
}

// Tells whether the run object still exists, so a run waiting out its delay counts, and so does
// one whose completion is being called.
bool AnimationHandle::isRunning() const { return !run_.expired(); }

namespace Animation {

AnimationHandle animate(double durationSeconds, std::vector<Tween> tweens, std::function<void(bool)> completion,
                        AnimationCurve curve, double delaySeconds) {
  // Rounded to whole milliseconds: 0.25 s becomes 250, while 0.0004 s becomes 0 and is treated as
  // zero-length.
  auto run = std::make_shared<AnimationRun>(qRound64(durationSeconds * 1000.0), std::move(tweens),
                                            std::move(completion), curve);
  // Without a delay the start values are read and the first step is applied in this call, before
  // the caller has its handle.
  run->start(qRound64(delaySeconds * 1000.0));
  return AnimationHandle(run);
}

namespace {
// A still picture of a view that fades away over the view's new look.
class Snapshot : public QWidget {
 public:
  // As a child of the view, the picture moves with it and is deleted with it.
  Snapshot(QWidget* view, QPixmap picture) : QWidget(view), picture_(std::move(picture)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(view->rect());
    raise();
    show();
  }
  qreal opacity = 1.0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.drawPixmap(0, 0, picture_);
  }

 private:
  QPixmap picture_;
};
}  // namespace

AnimationHandle crossFade(QWidget* view, double durationSeconds, const std::function<void()>& changes,
                          std::function<void(bool)> completion) {
  // Has to be taken before the changes, or the picture would already show the new look.
  QPixmap before = view->grab();
  if (changes) changes();
  auto* snapshot = new Snapshot(view, before);
  QPointer<Snapshot> guard(snapshot);
  return animate(
      durationSeconds,
      {Tween::number(snapshot, [] { return 1.0; }, 0.0,
                     [snapshot](qreal v) {
                       snapshot->opacity = v;
                       snapshot->update();
                     })},
      [guard, completion = std::move(completion)](bool finished) {
        // If the view was deleted during the fade, the snapshot went with it and the guard is
        // null; the completion is still called.
        delete guard.data();
        if (completion) completion(finished);
      },
      AnimationCurve::EaseInOut);
}

}  // namespace Animation
