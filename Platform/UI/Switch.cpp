/*
 * Draws a switch from one number, the knob position from 0 to 1, which also sets how strongly the
 * on colour shows. setOn changes the logical state at once, while the drawn position either jumps
 * or follows an animation. A tap goes through the same setOn and then reports the change.
 */
#include "Platform/UI/Switch.h"

#include <QMouseEvent>
#include <QPainter>

Switch::Switch(QWidget* parent) : Control(parent) { resize(sizeHint()); }

void Switch::setOn(bool on, bool animated) {
  on_ = on;
  // Cancelled first, so that an earlier slide can't keep moving the knob after the new target is
  // set.
  slide_.cancel();
  const qreal target = on ? 1.0 : 0.0;
  if (!animated) {
    setKnobPosition(target);
    return;
  }
  slide_ = Animation::animate(kSlideDuration,
                              {Tween::number(
                                  this, [this] { return knobPosition_; }, target,
                                  [this](qreal position) { setKnobPosition(position); })});
}

void Switch::setKnobPosition(qreal position) {
  knobPosition_ = position;
  update();
}

void Switch::setOnTintColor(const QColor& color) {
  onTintColor_ = color;
  update();
}

void Switch::setTintColor(const QColor& color) {
  tintColor_ = color;
  update();
}

void Switch::setThumbTintColor(const QColor& color) {
  thumbTintColor_ = color;
  update();
}

void Switch::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = isTracking() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (tapped) setOn(!on_, true);
  // Code run by the base handler may delete the switch; the pointer is then null and no member is
  // touched.
  QPointer<Switch> self(this);
  Control::mouseReleaseEvent(event);
  if (self && tapped) sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(0, 0, kWidth, kHeight).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = track.height() / 2;
  // The off outline grows into the on colour as the knob slides over.
  painter.setPen(QPen(tintColor_, 1.5));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(track, radius, radius);
  QColor fill = onTintColor_;
  fill.setAlphaF(fill.alphaF() * knobPosition_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(track, radius, radius);

  const qreal knob = kHeight - 4;
  // The knob is 27 wide, so its left edge runs from 2 to 2 + 20 = 22, which leaves a margin of 2
  // at both ends; halfway it is at 12.
  const QRectF knobRect(2 + knobPosition_ * (kWidth - 4 - knob), 2, knob, knob);
  painter.setBrush(QColor(0, 0, 0, 40));
  painter.drawEllipse(knobRect.translated(0, 1));
  painter.setBrush(thumbTintColor_);
  if (!isEnabled()) painter.setOpacity(0.5);
  painter.drawEllipse(knobRect);
}
