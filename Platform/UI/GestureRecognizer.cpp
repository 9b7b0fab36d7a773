/*
 * Files recognizers under the view they watch and moves each one through its states. The list sits
 * in a dynamic property of the view, so the view needs no special class and the list goes when the
 * view does. setState() passes a start out of possible to the arbiter as a request and leaves
 * state_ alone; later changes are stored here and reported through fire().
 */
#include "Platform/UI/GestureRecognizer.h"

#include "Platform/UI/GestureArbiter.h"

namespace {
const char* kRecognizersProperty = "gestureRecognizers";

QList<QPointer<GestureRecognizer>> attachedTo(const QWidget* view) {
  return view->property(kRecognizersProperty).value<QList<QPointer<GestureRecognizer>>>();
}

void setAttached(QWidget* view, const QList<QPointer<GestureRecognizer>>& list) {
  view->setProperty(kRecognizersProperty, QVariant::fromValue(list));
}
}  // namespace

GestureRecognizer::GestureRecognizer(QObject* parent) : QObject(parent) {}

GestureRecognizer::~GestureRecognizer() {
  detach();
  GestureArbiter::instance().forget(this);
}

void GestureRecognizer::attachTo(QWidget* view) {
  detach();
  if (!view) return;
  view_ = view;
  auto list = attachedTo(view);
  list.append(this);
  setAttached(view, list);
  GestureArbiter::instance();
}

void GestureRecognizer::detach() {
  if (!view_) return;
  auto list = attachedTo(view_);
  list.removeAll(this);
  // The pointers are weak, so entries of recognizers already destroyed read as null and are swept
  // out here.
  list.removeAll(nullptr);
  setAttached(view_, list);
  view_ = nullptr;
}

QList<GestureRecognizer*> GestureRecognizer::recognizersOf(const QWidget* view) {
  QList<GestureRecognizer*> result;
  for (const auto& recognizer : attachedTo(view))
    if (recognizer) result.append(recognizer.data());
  return result;
}

void GestureRecognizer::addTarget(std::function<void(GestureRecognizer*)> action) {
  if (action) targets_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled && isActive()) {
    state_ = GestureRecognizerStateCancelled;
    fire();
  }
}

void GestureRecognizer::requireGestureRecognizerToFail(GestureRecognizer* other) {
  if (other && other != this) mustFail_.append(other);
}

QPointF GestureRecognizer::locationInView(const QWidget* view) const {
  if (!view_ || !view) return location_;
  const QWidget* top = view_->window();
  // mapFrom() is given whole pixels, so the rounding remainder is added back: with the view 4
  // right of the window's edge, 10.6 rounds to 11, maps to 7 and returns as 6.6.
  return view == top ? location_ : QPointF(view->mapFrom(top, location_.toPoint())) + (location_ - location_.toPoint());
}

void GestureRecognizer::touchesCancelled() { setState(GestureRecognizerStateCancelled); }

bool GestureRecognizer::isActive() const {
  return state_ == GestureRecognizerStateBegan || state_ == GestureRecognizerStateChanged;
}

void GestureRecognizer::fire() {
  QPointer<GestureRecognizer> self(this);
  // Runs on a copy, so a target may add targets meanwhile, and stops as soon as a target has
  // deleted this recognizer.
  const auto targets = targets_;
  for (const auto& target : targets) {
    if (!self) return;
    target(this);
  }
}

void GestureRecognizer::setState(GestureRecognizerState state) {
  if (state_ == GestureRecognizerStatePossible) {
    if (state == GestureRecognizerStateBegan || state == GestureRecognizerStateEnded) {
      if (waitingState_ != GestureRecognizerStatePossible) {
        // Still waiting for another recognizer to fail; a continuous gesture that ends meanwhile fails.
        if (waitingState_ == GestureRecognizerStateBegan && state == GestureRecognizerStateEnded) {
          waitingState_ = GestureRecognizerStatePossible;
          state_ = GestureRecognizerStateFailed;
          GestureArbiter::instance().request(this, GestureRecognizerStateFailed);
        }
        return;
      }
      GestureArbiter::instance().request(this, state);
      return;
    }
    if (state == GestureRecognizerStateChanged) return;
  }
  if (state == GestureRecognizerStateFailed || state == GestureRecognizerStateCancelled) {
    const bool wasActive = isActive();
    waitingState_ = GestureRecognizerStatePossible;
    if (state_ == GestureRecognizerStateFailed || state_ == GestureRecognizerStateEnded ||
        state_ == GestureRecognizerStateCancelled)
      return;
    // Only a gesture under way counts as cancelled: Changed asked to fail becomes Cancelled and
    // targets hear it, while Possible asked to cancel becomes Failed silently. The arbiter gets
    // Failed in both cases.
    state_ = wasActive ? GestureRecognizerStateCancelled : GestureRecognizerStateFailed;
    if (wasActive) fire();
    GestureArbiter::instance().request(this, GestureRecognizerStateFailed);
    return;
  }
  // Changes and the end need a gesture under way, so a second Ended in a row is dropped.
  if (!isActive()) return;
  state_ = state;
  fire();
}
