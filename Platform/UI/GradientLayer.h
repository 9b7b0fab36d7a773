#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

// A linear gradient laid over part of a view (a progress bar's fill, a caption's dark veil): added
// on top of its superview's content, given a frame, and let through by touches. Points are in the
// layer's unit space, (0, 0) top left to (1, 1) bottom right.
class GradientLayer : public QWidget {
  Q_OBJECT
 public:
  explicit GradientLayer(QWidget* superview = nullptr);

  QList<QColor> colors() const { return colors_; }
  void setColors(const QList<QColor>& colors);
  // Where each colour sits along the line, 0 to 1; empty spreads the colours evenly.
  QList<qreal> locations() const { return locations_; }
  void setLocations(const QList<qreal>& locations);
  // Top centre to bottom centre until set.
  QPointF startPoint() const { return startPoint_; }
  void setStartPoint(const QPointF& point);
  QPointF endPoint() const { return endPoint_; }
  void setEndPoint(const QPointF& point);

  void setFrame(const QRect& frame) { setGeometry(frame); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QColor> colors_;
  QList<qreal> locations_;
  QPointF startPoint_{0.5, 0};
  QPointF endPoint_{0.5, 1};
};
