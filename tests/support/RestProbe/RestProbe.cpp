/*
 * Tells whether a window is at rest by watching the application's events and the screens' layout
 * passes. A RestProbe counts layouts at once, but gathers paints per update of the window and
 * counts them only if no allowed motion took part. settleForRest brings a screen to where rest can
 * be expected; restlessnessOver does the watching: it holds the carousels, makes a probe, runs
 * virtual time and returns the probe's summary.
 */
#include "support/RestProbe/RestProbe.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Platform/Runtime/Addition.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "support/LoadingInSight/LoadingInSight.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPaintEvent>

#include <algorithm>

RestProbe::RestProbe(Window& window) : window_(&window) {
  QCoreApplication::instance()->installEventFilter(this);
  // passes_ is the last member and so is destroyed first: its callback, which writes to the
  // counts, goes before they do.
  passes_.emplace([this](ViewController* controller) { return countsPassOf(controller); });
}

RestProbe::~RestProbe() { QCoreApplication::instance()->removeEventFilter(this); }

// "Label in DetailViewController": the widget's class and the screen whose view holds it.
static QString restProbeWhere(QWidget* widget) {
  QString where = QString::fromLatin1(widget->metaObject()->className());
  for (QWidget* up = widget; up; up = up->parentWidget()) {
    if (ViewController* controller = ViewController::controllerOfView(up)) {
      where += QStringLiteral(" in ") + QString::fromLatin1(controller->metaObject()->className());
      break;
    }
  }
  return where;
}

// Asked afresh for each event, since a spinner may stop or a widget be hidden while the probe
// lives. An allowed widget that has been deleted reads as null and is skipped.
QList<QWidget*> RestProbe::moving() const {
  QList<QWidget*> moving;
  for (auto* spinner : window_->findChildren<ActivityIndicatorView*>())
    if (spinner->isVisible() && spinner->isAnimating()) moving << spinner;
  for (QWidget* widget : allowed_)
    if (widget && widget->isVisible()) moving << widget;
  return moving;
}

// Answers true when the pass was counted, false when it is left out: the view is not loaded,
// stands in another window, or is a moving widget or the parent of one.
bool RestProbe::countsPassOf(ViewController* controller) {
  QWidget* view = controller->isViewLoaded() ? controller->view() : nullptr;
  if (!window_ || !view || view->window() != window_.data()) return false;
  for (QWidget* motion : moving())
    if (view == motion || view == motion->parentWidget()) return false;
  ++layouts_;
  seen_[QStringLiteral("layout pass of ") + QString::fromLatin1(controller->metaObject()->className())]++;
  return true;
}

// Whether a pass is a motion's is known only once its last widget has painted, so its paints wait
// in pass_ until here. Two labels and a turning spinner in one update give 3 paints with motion
// true, and nothing is added.
void RestProbe::endPass() {
  if (!pass_.motion) {
    paints_ += pass_.paints;
    for (auto it = pass_.seen.begin(); it != pass_.seen.end(); ++it) seen_[it.key()] += it.value();
  }
  pass_ = Pass();
}

// Returns false on every path, so no event is kept from its receiver. Layout requests and resizes
// go straight into the counts, paints into pass_.
bool RestProbe::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (!window_ || !watched->isWidgetType()) return false;
  // The window paints what was updated since its last update request in one pass.
  if (type == QEvent::UpdateRequest && watched == window_.data()) endPass();
  if (type != QEvent::LayoutRequest && type != QEvent::Resize && type != QEvent::Paint) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != window_.data()) return false;
  const QList<QWidget*> motions = moving();
  const bool inMotion = std::any_of(motions.begin(), motions.end(), [widget](QWidget* motion) {
    return widget == motion || motion->isAncestorOf(widget);
  });
  if (type == QEvent::Paint) {
    // Once set, motion stays set until endPass, so the order in which the widgets paint does not
    // matter.
    pass_.motion = pass_.motion || inMotion;
    ++pass_.paints;
    pass_.seen[QStringLiteral("paint of ") + restProbeWhere(widget)]++;
    return false;
  }
  const bool askedByMotion = std::any_of(motions.begin(), motions.end(), [widget](QWidget* motion) {
    return widget == motion->parentWidget();
  });
  if (inMotion || askedByMotion) return false;
  ++layouts_;
  seen_[(type == QEvent::Resize ? QStringLiteral("resize of ") : QStringLiteral("layout request of ")) + restProbeWhere(widget)]++;
  return false;
}

// The pass under way has not been through endPass yet, so its paints are merged into a copy, on
// the same condition as in paints(): the total then agrees with the lines below it. Equal counts
// come in no fixed order.
QString RestProbe::summary() const {
  QMap<QString, int> seen = seen_;
  if (!pass_.motion)
    for (auto it = pass_.seen.begin(); it != pass_.seen.end(); ++it) seen[it.key()] += it.value();
  if (seen.isEmpty()) return {};
  QList<QPair<int, QString>> byCount;
  for (auto it = seen.begin(); it != seen.end(); ++it) byCount.append({it.value(), it.key()});
  std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QString text = QStringLiteral("%1 layouts, %2 paints:").arg(layouts()).arg(paints());
  for (const auto& [count, what] : byCount) text += QStringLiteral("\n  %1 × %2").arg(count).arg(what);
  return text;
}

static int restProbePicturesLoading() {
  auto* loader = dynamic_cast<RemoteImageLoader*>(ImageLoaderRegistry::defaultLoader().get());
  return loader ? loader->loadsInFlight() : 0;
}

// Longer than any toast shows.
constexpr qint64 kRestProbeToastsGoneMs = 10000;
constexpr qint64 kRestProbeToastStepMs = 500;

// Time is rounded up to whole frames. Events are handled before each step of the clock and once
// more at the end, so what the last frame posted does not stay queued.
static void restProbeRunFrames(ScreenFixture& screen, qint64 ms) {
  for (qint64 moved = 0; moved < ms; moved += Animation::kFrameMs) {
    QCoreApplication::processEvents();
    screen.advance(Animation::kFrameMs);
  }
  QCoreApplication::processEvents();
}

QString settleForRest(ScreenFixture& screen, SampleServer& server, qint64 minMs) {
  const QDeadlineTimer deadline(TestEnvironment::kHungAfterMs);
  // Round after round: what a screen shows once its answers and pictures are in (an animation, a
  // delayed step) may ask for more.
  for (;;) {
    // Each round gets what is left of the one deadline, not a fresh one.
    const QString loading = settleUntilNothingLoads(screen, server, 0, int(deadline.remainingTime()));
    if (!loading.isEmpty()) return loading;
    QElapsedTimer pace;
    pace.start();
    while (restProbePicturesLoading() > 0) {
      if (deadline.hasExpired()) return QStringLiteral("%1 pictures loading").arg(restProbePicturesLoading());
      screen.waitTurn(pace);
      releaseLateAnswers(screen, server);
    }
    // What the workers decode (pictures of the photo library, of the disk cache) comes back through
    // the main queue, which the frames run.
    GlobalQueue::waitForIdle();
    restProbeRunFrames(screen, minMs);
    // A toast is part of what showing the screen said: it has gone after its few seconds.
    for (qint64 waited = 0; !shownToasts(&screen.window()).isEmpty(); waited += kRestProbeToastStepMs) {
      // With `waited` at 10000 one more step still runs; at 10500, after 21 steps, the toast is
      // reported.
      if (waited > kRestProbeToastsGoneMs) return QStringLiteral("a toast stays: ") + shownToasts(&screen.window()).join(' ');
      restProbeRunFrames(screen, kRestProbeToastStepMs);
    }
    if (loadingInSight(screen.window()).isEmpty() && restProbePicturesLoading() == 0) return {};
  }
}

// The carousels of a window with pages to step through, their next step held back while it lives.
class RestProbeHeldCarousels {
 public:
  explicit RestProbeHeldCarousels(Window& window) {
    for (auto* carousel : window.findChildren<NMCycleScrollView*>()) {
      if (!carousel->animationTimer() || carousel->totalPageCount() < 1) continue;
      Addition::pauseTimer(*carousel->animationTimer());
      held_ << carousel;
    }
  }
  ~RestProbeHeldCarousels() {
    // A carousel may have been deleted or have lost its timer during the watch. The others wait a
    // full animationDuration before their next step.
    for (NMCycleScrollView* carousel : std::as_const(held_))
      if (carousel && carousel->animationTimer())
        Addition::resumeTimerAfterTimeInterval(*carousel->animationTimer(), carousel->animationDuration());
  }

 private:
  QList<QPointer<NMCycleScrollView>> held_;
};

QString restlessnessOver(ScreenFixture& screen, qint64 ms, const QList<QWidget*>& moving) {
  RestProbeHeldCarousels carousels(screen.window());
  // The carousels are held before these frames and the probe is made after them, so neither a new
  // step nor the end of an old one is counted. On return the probe goes first, then the carousels
  // resume.
  restProbeRunFrames(screen, 500);  // a step under way ends
  RestProbe probe(screen.window());
  for (QWidget* widget : moving) probe.allowMotionOf(widget);
  restProbeRunFrames(screen, ms);
  return probe.summary();
}
