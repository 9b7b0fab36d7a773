/*
 * Each flash() recomputes the bar's geometry, shows it at full opacity and restarts the hold
 * timer; when that runs out, fadeOut() animates opacity_ to 0 and hides the bar. Every opacity
 * change goes through setOpacity(), which schedules the repaint that uses it.
 */
#include "Platform/UI/ScrollIndicator.h"

#include <QPainter>
#include <QPainterPath>

ScrollIndicator::ScrollIndicator(Qt::Orientation orientation, QWidget* scrollView)
    : QWidget(scrollView), orientation_(orientation) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void ScrollIndicator::flash(qreal offset, qreal viewport, qreal content) {
  QWidget* host = parentWidget();
  if (!host || viewport <= 0 || content <= viewport) {
    hold_.cancel();
    fade_.cancel();
    hide();
    return;
  }
  // Past an end the bar shrinks by the distance the content is pulled, as the phone's does.
  const qreal overshoot = qMax<qreal>(0, -offset) + qMax<qreal>(0, offset + viewport - content);
  const qreal track = viewport - 2 * kInset - kThickness;
  // With viewport 407.5 and content 1630, the track is 400 and the bar 100 long; at offset 611.25
  // progress is 0.5, so it starts at 2.5 + 150 = 152.5. The inner qMin keeps the lower bound from
  // exceeding a track shorter than kMinimumLength.
  const qreal length = qBound(qMin(kMinimumLength, track), track * viewport / content - overshoot, track);
  const qreal travel = track - length;
  const qreal progress = qBound<qreal>(0, offset / (content - viewport), 1);
  const qreal along = kInset + travel * progress;
  const qreal across = (orientation_ == Qt::Vertical ? host->width() : host->height()) - kInset - kThickness;
  const QRectF frame = orientation_ == Qt::Vertical ? QRectF(across, along, kThickness, length)
                                                    : QRectF(along, across, length, kThickness);
  setGeometry(frame.toAlignedRect());
  // A fade still running would go on lowering the opacity set next.
  fade_.cancel();
  setOpacity(1);
  show();
  raise();
  hold_.start(kHoldMs, [this] { fadeOut(); });
}

void ScrollIndicator::fadeOut() {
  fade_ = Animation::animate(
      kFadeDuration, {Tween::number(this, [this] { return opacity_; }, 0.0, [this](qreal v) { setOpacity(v); })},
      [this](bool finished) {
        // A fade cut short by a new flash() must leave the bar showing.
        if (finished) hide();
      });
}

void ScrollIndicator::setOpacity(qreal opacity) {
  opacity_ = opacity;
  update();
}

void ScrollIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 0x73));
  const qreal radius = kThickness / 2;
  painter.drawRoundedRect(QRectF(rect()), radius, radius);
}
