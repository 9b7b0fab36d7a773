/*
 * Watches the application's left-button mouse events and shares each touch among the recognizers
 * of the widget hit and its ancestors. begin() collects them in participants_, eventFilter()
 * passes them moves and the release, and finishSequence() fails those left undecided. A state
 * asked for through request() is refused, put off in waitingState_ while another participant has
 * to fail first, or granted; win() then settles the rivals, and failed() lets waiters ask again.
 * Once a winner cancels touches in the view, further events of that touch are swallowed.
 */
#include "Platform/UI/GestureArbiter.h"

#include "Platform/UI/Control.h"
#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/TouchTracking.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

GestureArbiter& GestureArbiter::instance() {
  // Never deleted, so no destructor runs during exit. The first call needs the QApplication to
  // exist, because the constructor installs a filter on it.
  static GestureArbiter* arbiter = new GestureArbiter;
  return *arbiter;
}

GestureArbiter::GestureArbiter() { qApp->installEventFilter(this); }

void GestureArbiter::forget(GestureRecognizer* recognizer) { participants_.removeAll(recognizer); }

bool GestureArbiter::eventFilter(QObject* watched, QEvent* event) {
  QEvent::Type type = event->type();
  // Qt delivers the second press of a quick double click as a double-click event instead.
  if (type == QEvent::MouseButtonDblClick && !tracking_) type = QEvent::MouseButtonPress;
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // A move carries no button of its own, so the buttons held are checked; a press or release is
  // judged by the button that changed.
  if (type == QEvent::MouseMove ? !(mouse->buttons() & Qt::LeftButton) : mouse->button() != Qt::LeftButton) return false;
  // The same event passed on to a superview: already handled.
  if (int(type) == lastType_ && mouse->timestamp() == lastTimestamp_ && mouse->globalPosition() == lastGlobal_ &&
      lastReceiver_ && widget != lastReceiver_ && widget->isAncestorOf(lastReceiver_))
    return swallowing_;
  lastReceiver_ = widget;
  lastType_ = int(type);
  lastTimestamp_ = mouse->timestamp();
  lastGlobal_ = mouse->globalPosition();

  // Whole points are mapped and the rounding is added back afterwards: a local x of 10.6 is mapped
  // as 11 and then gets -0.4.
  const QPointF position = QPointF(widget->mapTo(widget->window(), mouse->position().toPoint())) +
                           (mouse->position() - mouse->position().toPoint());
  const qint64 now = DelayedCall::nowMs();
  if (type == QEvent::MouseButtonPress) {
    begin(widget, position);
    return false;
  }
  if (!tracking_) return false;
  // A copy, because a recognizer's handler may lead to forget(), which would change the list under
  // the loop.
  const auto participants = participants_;
  for (const auto& recognizer : participants) {
    if (!recognizer || !recognizer->isEnabled()) continue;
    const GestureRecognizerState state = recognizer->state();
    // A recognizer that is decided and no longer active gets nothing more of this touch.
    if (state != GestureRecognizerStatePossible && !recognizer->isActive()) continue;
    recognizer->setLocation(position);
    if (type == QEvent::MouseMove)
      recognizer->touchesMoved(position, now);
    else
      recognizer->touchesEnded(position, now);
  }
  // Read before finishSequence() clears it, so the release that ends a swallowed touch is
  // swallowed as well.
  const bool swallow = swallowing_;
  if (type == QEvent::MouseButtonRelease) finishSequence();
  return swallow;
}

void GestureArbiter::begin(QWidget* hit, const QPointF& position) {
  QList<QPointer<GestureRecognizer>> chain;
  // Innermost first: recognizers on the widget hit get the touch before those of its ancestors.
  for (QWidget* view = hit; view; view = view->parentWidget())
    for (GestureRecognizer* recognizer : GestureRecognizer::recognizersOf(view))
      if (recognizer->isEnabled()) chain.append(recognizer);
  // A recognizer that waited for more touches elsewhere has lost them.
  for (const auto& old : std::as_const(participants_))
    if (old && !chain.contains(old) && old->state() == GestureRecognizerStatePossible) old->setState(GestureRecognizerStateFailed);
  for (const auto& recognizer : std::as_const(chain)) {
    // Those decided in an earlier touch start over; one still possible is not reset, so it keeps
    // what it gathered while awaiting more touches.
    if (recognizer->state() != GestureRecognizerStatePossible) {
      recognizer->state_ = GestureRecognizerStatePossible;
      recognizer->waitingState_ = GestureRecognizerStatePossible;
      recognizer->reset();
    }
  }
  // All of this is set before the first touchesBegan(), since a request made from there reads
  // participants_, hit_ and tracking_.
  participants_ = chain;
  hit_ = hit;
  tracking_ = true;
  swallowing_ = false;
  const qint64 now = DelayedCall::nowMs();
  for (const auto& recognizer : std::as_const(chain)) {
    // A recognizer earlier in the chain may have won in the meantime and failed this one.
    if (!recognizer || recognizer->state() != GestureRecognizerStatePossible) continue;
    recognizer->setLocation(position);
    recognizer->touchesBegan(position, now);
  }
}

// Fails what is still possible, save recognizers waiting for another to fail and those awaiting
// more touches. participants_ stays filled, so these can still be settled after the release.
void GestureArbiter::finishSequence() {
  tracking_ = false;
  swallowing_ = false;
  const auto participants = participants_;
  for (const auto& recognizer : participants)
    if (recognizer && recognizer->state() == GestureRecognizerStatePossible &&
        recognizer->waitingState_ == GestureRecognizerStatePossible && !recognizer->awaitsMoreTouches())
      recognizer->setState(GestureRecognizerStateFailed);
}

// The relation has a direction: `recognizer` holds back until `other` fails. Its own list, its
// delegate or the other's delegate can each demand it.
bool GestureArbiter::waitsFor(GestureRecognizer* recognizer, GestureRecognizer* other) const {
  if (recognizer->mustFail_.contains(other)) return true;
  if (auto* d = recognizer->delegate(); d && d->gestureRecognizerShouldRequireFailureOf(recognizer, other)) return true;
  if (auto* d = other->delegate(); d && d->gestureRecognizerShouldBeRequiredToFailBy(other, recognizer)) return true;
  return false;
}

// One delegate's yes is enough; with none, the two exclude each other.
bool GestureArbiter::simultaneous(GestureRecognizer* a, GestureRecognizer* b) const {
  if (auto* d = a->delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneouslyWith(a, b)) return true;
  if (auto* d = b->delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneouslyWith(b, a)) return true;
  return false;
}

bool GestureArbiter::mayBegin(GestureRecognizer* recognizer) {
  if (!recognizer->isEnabled() || !recognizer->canBegin()) return false;
  if (auto* d = recognizer->delegate(); d && !d->gestureRecognizerShouldBegin(recognizer)) return false;
  // A tap on a control belongs to the control, not to a tap recognizer of a superview.
  if (qobject_cast<TapGestureRecognizer*>(recognizer)) {
    // The walk stops at the recognizer's own view, so a tap recognizer set on a control itself is
    // not refused for that control.
    for (QWidget* view = hit_; view && view != recognizer->view(); view = view->parentWidget())
      if (qobject_cast<Control*>(view) || qobject_cast<QAbstractButton*>(view)) return false;
  }
  return true;
}

GestureRecognizerState GestureArbiter::request(GestureRecognizer* recognizer, GestureRecognizerState state) {
  if (state == GestureRecognizerStateFailed) {
    failed(recognizer);
    return GestureRecognizerStateFailed;
  }
  if (!mayBegin(recognizer)) {
    // Set before failed(), which looks for participants still possible and would otherwise count
    // this one as holding its waiters back.
    recognizer->state_ = GestureRecognizerStateFailed;
    failed(recognizer);
    return GestureRecognizerStateFailed;
  }
  for (const auto& other : std::as_const(participants_)) {
    if (!other || other == recognizer || other->state() != GestureRecognizerStatePossible) continue;
    if (waitsFor(recognizer, other)) {
      // Only noted here: the recognizer stays possible, and failed() asks again with this state
      // once nothing holds it back.
      recognizer->waitingState_ = state;
      return GestureRecognizerStatePossible;
    }
  }
  recognizer->waitingState_ = GestureRecognizerStatePossible;
  recognizer->state_ = state;
  // Rivals are settled, and the cancelled ones have fired, before the winner fires.
  win(recognizer);
  recognizer->fire();
  return state;
}

void GestureArbiter::win(GestureRecognizer* winner) {
  // Fired only after every rival has its new state, and outside the loop over participants_, which
  // their handlers might change.
  QList<QPointer<GestureRecognizer>> cancelled;
  for (const auto& other : std::as_const(participants_)) {
    if (!other || other == winner) continue;
    // A rival that waits for the winner to fail loses even if a delegate lets both recognize at
    // once.
    const bool loses = waitsFor(other, winner) || !simultaneous(winner, other);
    if (!loses) continue;
    if (other->isActive()) {
      other->state_ = GestureRecognizerStateCancelled;
      cancelled.append(other);
    } else if (other->state() == GestureRecognizerStatePossible) {
      other->state_ = GestureRecognizerStateFailed;
      other->waitingState_ = GestureRecognizerStatePossible;
    }
  }
  if (winner->cancelsTouchesInView()) {
    // False when a recognizer is granted after the release, as there is no touch left to swallow.
    swallowing_ = tracking_;
    cancelTouchInView();
  }
  for (const auto& other : std::as_const(cancelled))
    if (other) other->fire();
}

void GestureArbiter::failed(GestureRecognizer* recognizer) {
  // Recognizers that waited for this one may go ahead once nothing else holds them back.
  const auto participants = participants_;
  for (const auto& waiter : participants) {
    if (!waiter || waiter == recognizer || waiter->state() != GestureRecognizerStatePossible ||
        waiter->waitingState_ == GestureRecognizerStatePossible)
      continue;
    bool stillWaiting = false;
    for (const auto& other : participants)
      if (other && other != waiter && other->state() == GestureRecognizerStatePossible && waitsFor(waiter, other))
        stillWaiting = true;
    if (stillWaiting) continue;
    const GestureRecognizerState wanted = waiter->waitingState_;
    // Cleared before asking, so a nested failed() does not ask for the same waiter again. Such
    // nesting happens when request() refuses the waiter: if C waits for B and B for A, A's failure
    // followed by B's refusal brings up C.
    waiter->waitingState_ = GestureRecognizerStatePossible;
    request(waiter, wanted);
  }
}

// Goes outward from the widget hit and stops at the first view that holds the touch, leaving those
// further out alone.
void GestureArbiter::cancelTouchInView() {
  for (QWidget* view = hit_; view; view = view->parentWidget()) {
    if (auto* control = qobject_cast<Control*>(view); control && control->isTracking()) {
      control->cancelTracking();
      return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(view); button && button->isDown()) {
      // Raises the button without emitting clicked(), which a release over it would do.
      button->setDown(false);
      return;
    }
    if (auto* tracking = dynamic_cast<TouchTracking*>(view); tracking && tracking->isTrackingTouch()) {
      tracking->touchesCancelled();
      return;
    }
  }
}
