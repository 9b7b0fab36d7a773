#include "Platform/UI/FilledShape.h"

#include <gtest/gtest.h>

#include <QPainter>

// Named, not anonymous: the test files are built together.
namespace filled_shape {

QPainterPath rounded(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// A rounded ring: the outline and the inner outline, filled with the rule given.
QPainterPath ring(Qt::FillRule rule) {
  QPainterPath path = rounded(QRectF(0, 0, 40, 20), 10);
  path.addPath(rounded(QRectF(1, 1, 38, 18), 9));
  path.setFillRule(rule);
  return path;
}

QImage drawnByQPainter(const QPainterPath& path, const QColor& color, const QSizeF& size, qreal scale) {
  QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, color);
  return image;
}

// The pictures are kept and shared: each must still be the fill of its own shape, whatever was asked
// before it, when shapes differ in one thing only.
TEST(FilledShape, EachPictureIsTheFillOfItsOwnShape) {
  struct Case {
    const char* name;
    QPainterPath path;
    QColor color;
    QSizeF size;
    qreal scale;
  };
  const Case cases[] = {
      {"a rounded field", rounded(QRectF(0, 0, 40, 20), 10), Qt::blue, {40, 20}, 2},
      {"the same again", rounded(QRectF(0, 0, 40, 20), 10), Qt::blue, {40, 20}, 2},
      {"another colour", rounded(QRectF(0, 0, 40, 20), 10), Qt::red, {40, 20}, 2},
      {"a translucent colour", rounded(QRectF(0, 0, 40, 20), 10), QColor(0, 0, 255, 100), {40, 20}, 2},
      {"another radius", rounded(QRectF(0, 0, 40, 20), 4), Qt::blue, {40, 20}, 2},
      {"another picture size", rounded(QRectF(0, 0, 40, 20), 10), Qt::blue, {50, 24}, 2},
      {"another scale", rounded(QRectF(0, 0, 40, 20), 10), Qt::blue, {40, 20}, 3},
      {"a ring, odd-even", ring(Qt::OddEvenFill), Qt::blue, {40, 20}, 2},
      {"the same outlines, winding", ring(Qt::WindingFill), Qt::blue, {40, 20}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage picture = FilledShape::picture(c.path, c.color, c.size, c.scale);
    EXPECT_EQ(picture.devicePixelRatio(), c.scale);
    EXPECT_EQ(picture, drawnByQPainter(c.path, c.color, c.size, c.scale));
  }
}

}  // namespace filled_shape
