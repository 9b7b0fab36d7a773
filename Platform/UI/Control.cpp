/*
 * Turns Qt mouse events into control events and runs the matching targets. A left press starts
 * tracking; moves and the release count only while it lasts, and a release, cancelTracking() or
 * disabling ends it. The press, move and release handlers update the flags first and send their
 * events last, because an action may change or delete the control.
 */
#include "Platform/UI/Control.h"

#include <QEvent>
#include <QMouseEvent>

Control::Control(QWidget* parent) : QWidget(parent) {}

void Control::addTarget(unsigned events, std::function<void(Control*)> action, QObject* owner) {
  if (!action) return;
  // The flag tells a target that never had an owner from one whose owner is gone; the pointer is
  // null in both cases.
  targets_.push_back({events, std::move(action), owner, owner != nullptr});
}

void Control::removeAllTargets() { targets_.clear(); }

void Control::sendActionsForControlEvents(unsigned events) {
  QPointer<Control> self(this);
  // Copied: an action may add or remove targets, or delete the control.
  const std::vector<Target> targets = targets_;
  for (const Target& target : targets) {
    // An earlier action deleted the control, so the rest are dropped.
    if (!self) return;
    // A target runs once per send even if several of its bits match, as when drag-inside and
    // drag-enter come together.
    if (!(target.events & events)) continue;
    // Checked just before each call, since an earlier action in this round may have destroyed the
    // owner.
    if (target.owned && target.owner.isNull()) continue;
    target.action(this);
  }
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  stateChanged();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  stateChanged();
}

unsigned Control::state() const {
  unsigned state = ControlStateNormal;
  if (highlighted_) state |= ControlStateHighlighted;
  if (!isEnabled()) state |= ControlStateDisabled;
  if (selected_) state |= ControlStateSelected;
  return state;
}

bool Control::withinReach(const QPointF& position) const {
  // A control 100 wide accepts x from -70 to 169.
  return rect().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop).contains(position.toPoint());
}

void Control::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const qint64 now = DelayedCall::nowMs();
  // A negative time means nothing was released yet. The gap runs from the last release to this
  // press, and both must lie within the slop distance.
  const bool repeat = lastReleaseMs_ >= 0 && now - lastReleaseMs_ <= kRepeatIntervalMs &&
                      QLineF(lastReleasePosition_, event->position()).length() <= kTouchSlop;
  tapCount_ = repeat ? tapCount_ + 1 : 1;
  tracking_ = true;
  trackingInside_ = true;
  setHighlighted(true);
  event->accept();
  sendActionsForControlEvents(tapCount_ > 1 ? (ControlEventTouchDown | ControlEventTouchDownRepeat)
                                            : ControlEventTouchDown);
}

void Control::mouseMoveEvent(QMouseEvent* event) {
  if (!tracking_) return;
  const bool inside = withinReach(event->position());
  setHighlighted(inside);
  unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
  if (inside != trackingInside_) events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
  trackingInside_ = inside;
  sendActionsForControlEvents(events);
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
  if (!tracking_ || event->button() != Qt::LeftButton) return;
  // Cleared before sending, so an action that hides the control does not cause a touch-cancel on
  // top of the touch-up.
  tracking_ = false;
  setHighlighted(false);
  lastReleaseMs_ = DelayedCall::nowMs();
  lastReleasePosition_ = event->position();
  sendActionsForControlEvents(withinReach(event->position()) ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

// Qt delivers the second press of a quick double click as this event instead of a press. Where a
// press did come first (events sent straight to the widget), the touch is already being tracked.
void Control::mouseDoubleClickEvent(QMouseEvent* event) {
  if (tracking_) return event->accept();
  mousePressEvent(event);
}

void Control::cancelTracking() {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(ControlEventTouchCancel);
}

void Control::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::EnabledChange) return;
  // A disabled widget hears no more mouse events, so no touch-up will come.
  if (!isEnabled() && tracking_) {
    // The flags are set directly rather than through setHighlighted(), so stateChanged() runs once
    // for the whole change.
    tracking_ = false;
    highlighted_ = false;
  }
  stateChanged();
}

bool Control::event(QEvent* event) {
  switch (event->type()) {
    // Each of these can take the touch away without a release; when nothing is tracked,
    // cancelTracking() does nothing.
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
      cancelTracking();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}
