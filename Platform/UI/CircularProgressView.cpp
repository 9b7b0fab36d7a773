/*
 * Paints a progress ring: a full circle in the track colour, then an arc over it for the shown
 * progress. The style setters store a value and call update(), which schedules the paintEvent that
 * reads it, while setProgress hands its value to progress_.
 */
#include "Platform/UI/CircularProgressView.h"

#include <QPainter>
#include <QPainterPath>

CircularProgressView::CircularProgressView(QWidget* parent) : QWidget(parent) {
  // Mouse events pass through to whatever lies beneath the ring.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(sizeHint());
}

void CircularProgressView::setProgress(qreal progress, bool animated) {
  progress_.setProgress(progress, animated);
}

void CircularProgressView::setTrackTintColor(const QColor& color) {
  trackTintColor_ = color;
  update();
}

void CircularProgressView::setProgressTintColor(const QColor& color) {
  progressTintColor_ = color;
  update();
}

void CircularProgressView::setThicknessRatio(qreal ratio) {
  thicknessRatio_ = qBound<qreal>(0, ratio, 1);
  update();
}

void CircularProgressView::setRoundedCorners(bool rounded) {
  roundedCorners_ = rounded;
  update();
}

void CircularProgressView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = qMin(width(), height()) / 2.0;
  // In a 40 by 40 view with ratio 0.3, radius is 20, thickness 6 and middle 17, so the stroke
  // covers 14 to 20. The 0.5 floor matters at ratio 0, since Qt draws a zero-width pen one pixel
  // wide.
  const qreal thickness = qMax<qreal>(0.5, radius * thicknessRatio_);
  const QPointF centre = QRectF(rect()).center();
  // Stroked along the middle of the ring so the ring stays inside the view.
  const qreal middle = radius - thickness / 2;
  const QRectF circle(centre - QPointF(middle, middle), QSizeF(2 * middle, 2 * middle));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(trackTintColor_, thickness));
  painter.drawEllipse(circle);
  const qreal shown = shownProgress();
  if (shown <= 0) return;
  QPainterPath arc;
  arc.arcMoveTo(circle, 90);
  // Qt measures angles anticlockwise from three o'clock, so 90 is the top and a negative sweep
  // runs clockwise: 0.25 sweeps -90 degrees and ends at three o'clock.
  arc.arcTo(circle, 90, -360.0 * shown);
  painter.setPen(QPen(progressTintColor_, thickness, Qt::SolidLine, roundedCorners_ ? Qt::RoundCap : Qt::FlatCap));
  painter.drawPath(arc);
}
