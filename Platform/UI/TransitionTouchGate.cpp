#include "Platform/UI/TransitionTouchGate.h"

#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/GestureArbiter.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

constexpr char kPassesProperty[] = "passesWhileScreensMove";

// The kit's window `widget` lies in, when it lies among its screens.
Window* screensWindowOf(QWidget* widget) {
  auto* window = qobject_cast<Window*>(widget->window());
  return window && window->contentHost()->isAncestorOf(widget) ? window : nullptr;
}

// A press here would act on a screen: it lies in a window's screens, outside every way back.
bool actsOnAScreen(QWidget* widget) {
  Window* window = screensWindowOf(widget);
  if (!window) return false;
  for (QWidget* view = widget; view && view != window; view = view->parentWidget())
    if (qobject_cast<NavigationBar*>(view) || view->property(kPassesProperty).toBool()) return false;
  return true;
}

class Gate : public QObject {
 public:
  // A child of the application, which takes it away when it goes; a later application gets its own.
  static void installOnce() {
    if (instance()) return;
    // The arbiter feeds touches to the recognizers from a filter of its own; the filter installed last
    // hears an event first, so the arbiter is made before the gate.
    GestureArbiter::instance();
    instance() = new Gate;
  }
  static QPointer<Gate>& instance() {
    static QPointer<Gate> gate;
    return gate;
  }

  void screensBeginToChange() { screensChangedSinceFirstClick_ = true; }

 protected:
  // Widgets only: the window hands each mouse event on to the widget it belongs to, after keeping its
  // own account of the buttons held. The event's type is read before the object: the browser's own
  // objects, which hear other events, carry no type information to ask.
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // Qt delivers the second press of a quick double click as a double click.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (!watched->isWidgetType()) return false;
        if (!dropping_) {
          if (!dropsPress(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event))) return false;
          dropping_ = true;
        }
        event->accept();
        return true;
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        if (!watched->isWidgetType()) return false;
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) pressReceiver_ = nullptr;
        if (!dropping_) return false;
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) dropping_ = false;
        event->accept();
        return true;
      case QEvent::Wheel:
        if (!watched->isWidgetType() || !dropsWheel(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event)))
          return false;
        event->accept();
        return true;
      default:
        return false;
    }
  }

 private:
  Gate() : QObject(qApp) { qApp->installEventFilter(this); }

  // A press first reaches the widget under the point, then, while none takes it, each parent in turn:
  // the last to hear it took it.
  bool dropsPress(QWidget* widget, const QMouseEvent* press) {
    const bool handedOn = pressReceiver_ && widget == pressReceiver_->parentWidget();
    pressReceiver_ = widget;
    if (!handedOn) {
      pressIsLaterClick_ = press->type() == QEvent::MouseButtonDblClick || continuesClicks(press);
      if (!pressIsLaterClick_) screensChangedSinceFirstClick_ = false;
      lastPressMs_ = Scheduler::current().nowMs();
      lastPressAt_ = press->globalPosition();
      if (pressIsLaterClick_ && qobject_cast<Window*>(widget->window()) && dropsLaterClick(widget)) return true;
    }
    if (!pressIsLaterClick_) firstClickTaker_ = widget;
    return ViewController::isAnyTransitioning() && actsOnAScreen(widget);
  }

  // A plain press is a later click of the same clicks when the press before it was one (a double
  // click as Qt reads one, or a click after it) and it comes within the double-click interval and
  // distance of that press. Qt reads the third click of three quick ones as a plain press again.
  bool continuesClicks(const QMouseEvent* press) const {
    if (!pressIsLaterClick_) return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const qint64 since = Scheduler::current().nowMs() - lastPressMs_;
    const QPointF moved = press->globalPosition() - lastPressAt_;
    const int distance = hints->mouseDoubleClickDistance();
    return since >= 0 && since < hints->mouseDoubleClickInterval() && qAbs(moved.x()) <= distance &&
           qAbs(moved.y()) <= distance;
  }

  // A later click belongs to what took the first one, or to nothing: it goes when the first one
  // began to change what is on screen (it lands on what that brought), and when it would reach
  // something else (a control that stops taking taps after the first click leaves the row under it
  // in its place).
  bool dropsLaterClick(QWidget* widget) const {
    if (screensChangedSinceFirstClick_) return true;
    return !firstClickTaker_ || !(firstClickTaker_ == widget || firstClickTaker_->isAncestorOf(widget));
  }

  // A stroke's first event decides for all of it: one that begins on the screens while they move goes
  // whole. A stroke that marks its phases ends with its end mark (a glide after it belongs to it); an
  // unmarked one, and a mouse wheel spun notch after notch, once it pauses.
  bool dropsWheel(QWidget* widget, const QWheelEvent* wheel) {
    const qint64 now = Scheduler::current().nowMs();
    const qint64 sinceLast = now - lastWheelMs_;
    lastWheelMs_ = now;
    bool begins = false;
    switch (wheel->phase()) {
      case Qt::ScrollBegin: begins = true; break;
      // A clock earlier than the last turn is a new clock (a test's): a new stroke.
      case Qt::NoScrollPhase: begins = sinceLast < 0 || sinceLast > ScrollView::kWheelStrokeEndMs; break;
      default: break;
    }
    if (begins) droppingWheel_ = ViewController::isAnyTransitioning() && screensWindowOf(widget) != nullptr;
    return droppingWheel_;
  }

  // A touch that began while the screens moved, or a later click of a double click that goes: the
  // rest of it goes too.
  bool dropping_ = false;
  // The widget that heard the press under way last; none once all buttons are up.
  QPointer<QWidget> pressReceiver_;
  // Quick clicks at one place: what took the first one, whether the last press was a later click,
  // and where and when it came.
  QPointer<QWidget> firstClickTaker_;
  bool pressIsLaterClick_ = false;
  qint64 lastPressMs_ = 0;
  QPointF lastPressAt_;
  // What is on screen began to change since the first of the clicks.
  bool screensChangedSinceFirstClick_ = false;
  // The stroke under way began on the screens while they moved.
  bool droppingWheel_ = false;
  qint64 lastWheelMs_ = 0;
};

}  // namespace

void TransitionTouchGate::install() { Gate::installOnce(); }

void TransitionTouchGate::letThrough(QWidget* control) { control->setProperty(kPassesProperty, true); }

void TransitionTouchGate::screensBeginToChange() {
  if (Gate* gate = Gate::instance()) gate->screensBeginToChange();
}
