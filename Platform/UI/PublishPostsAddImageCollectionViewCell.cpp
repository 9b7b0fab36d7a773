/*
 * Paints a rounded, dashed square with a plus at its centre, worked out from the widget's current
 * size at each paint and with no state of its own.
 */
#include "Platform/UI/PublishPostsAddImageCollectionViewCell.h"

#include <QPainter>

PublishPostsAddImageCollectionViewCell::PublishPostsAddImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(kReuseIdentifier, parent) {}

void PublishPostsAddImageCollectionViewCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so without the half-point inset the outer half of the one-point
  // frame would be clipped.
  const QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setBrush(kFillColor);
  QPen frame(kLineColor, 1, Qt::DashLine);
  painter.setPen(frame);
  painter.drawRoundedRect(square, 4, 4);
  // The plus: a third of the side, two points thick.
  const QPointF centre = square.center();
  // Measured from the centre: a 120-point tile gives arms of 20 and a plus 40 across.
  const qreal arm = qMin(width(), height()) / 6.0;
  painter.setPen(QPen(kLineColor, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
  painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}
