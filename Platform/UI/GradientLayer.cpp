/*
 * Paints its rectangle with one flat colour or a linear gradient, and nothing without colours. The
 * setters store a value and call update(), so paintEvent() builds the gradient afresh from the
 * current size.
 */
#include "Platform/UI/GradientLayer.h"

#include <QLinearGradient>
#include <QPainter>

GradientLayer::GradientLayer(QWidget* superview) : QWidget(superview) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // A child added to a parent already on screen stays hidden until shown.
  if (superview) {
    raise();
    show();
  }
}

void GradientLayer::setColors(const QList<QColor>& colors) {
  colors_ = colors;
  update();
}

void GradientLayer::setLocations(const QList<qreal>& locations) {
  locations_ = locations;
  update();
}

void GradientLayer::setStartPoint(const QPointF& point) {
  startPoint_ = point;
  update();
}

void GradientLayer::setEndPoint(const QPointF& point) {
  endPoint_ = point;
  update();
}

void GradientLayer::paintEvent(QPaintEvent*) {
  if (colors_.isEmpty()) return;
  QPainter painter(this);
  if (colors_.size() == 1) {
    painter.fillRect(rect(), colors_.first());
    return;
  }
  auto toView = [this](const QPointF& unit) { return QPointF(unit.x() * width(), unit.y() * height()); };
  QLinearGradient gradient(toView(startPoint_), toView(endPoint_));
  // Locations are used only when there is one per colour, as the phone does.
  const bool located = locations_.size() == colors_.size();
  for (int i = 0; i < colors_.size(); ++i) {
    // Three colours without locations sit at 0, 0.5 and 1; the single colour handled above would
    // divide by zero here.
    const qreal at = located ? qBound<qreal>(0, locations_[i], 1) : qreal(i) / (colors_.size() - 1);
    gradient.setColorAt(at, colors_[i]);
  }
  painter.fillRect(rect(), gradient);
}
