/*
 * Draws the parent widget at an opacity: nothing at 0, the plain source at 1, and in between a
 * single picture of the part to compose, blended once.
 */
#include "Platform/UI/FadeEffect.h"

#include "Platform/UI/ScratchImage.h"

#include <QPainter>
#include <QWidget>

FadeEffect::FadeEffect(QObject* parent) : QGraphicsEffect(parent) {}

void FadeEffect::setOpacity(qreal opacity) {
  opacity = qBound<qreal>(0, opacity, 1);
  if (qFuzzyCompare(opacity, opacity_)) return;
  opacity_ = opacity;
  update();
}

void FadeEffect::draw(QPainter* painter) {
  if (opacity_ <= 0) return;
  if (opacity_ >= 1) {
    drawSource(painter);
    return;
  }
  auto* view = qobject_cast<QWidget*>(parent());
  if (!view || view->rect().isEmpty()) return;
  const QRect part = ScratchImage::partToCompose(view, painter);
  if (part.isEmpty()) return;
  ScratchImage picture(view, painter, QWidget::DrawChildren, part);
  painter->save();
  // Multiplied into the painter's own opacity, so an outer fade still counts: 0.5 inside 0.5 draws
  // at 0.25.
  painter->setOpacity(painter->opacity() * opacity_);
  painter->drawImage(sourceBoundingRect(Qt::LogicalCoordinates).topLeft() + QPointF(part.topLeft()), picture.image());
  painter->restore();
}
