/*
 * Rasterises a filled path once and answers later calls that have an equal key from a cache. Each
 * picture costs its size in bytes, and the cache drops the least recently used ones beyond 8 MB.
 */
#include "Platform/UI/FilledShape.h"

#include <QCache>
#include <QHash>
#include <QPainter>

namespace {

struct ShapeKey {
  QPainterPath path;
  QRgb color;  // premultiplied
  QSize pixels;
  qreal scale;
  bool operator==(const ShapeKey& other) const {
    return color == other.color && pixels == other.pixels && scale == other.scale && path == other.path;
  }
};

size_t qHash(const ShapeKey& key, size_t seed = 0) {
  size_t hash = qHashMulti(seed, key.color, key.pixels.width(), key.pixels.height(), key.scale, int(key.path.fillRule()));
  for (int i = 0; i < key.path.elementCount(); ++i) {
    const QPainterPath::Element e = key.path.elementAt(i);
    hash = qHashMulti(hash, int(e.type), e.x, e.y);
  }
  return hash;
}

// Bounded by bytes: a screen's fields, buttons and rounded backgrounds many times over.
QCache<ShapeKey, QImage>& drawnShapes() {
  static QCache<ShapeKey, QImage> shapes(8 * 1024 * 1024);
  return shapes;
}

}  // namespace

QImage FilledShape::picture(const QPainterPath& path, const QColor& color, const QSizeF& size, qreal scale) {
  // At least one pixel each way, since a QImage with an empty side is null and cannot be painted
  // on: 10.4 x 0 points at scale 2 become 21 x 1 pixels.
  const QSize pixels = (size * scale).toSize().expandedTo(QSize(1, 1));
  ShapeKey key{path, qPremultiply(color.rgba()), pixels, scale};
  if (const QImage* drawn = drawnShapes().object(key)) return *drawn;
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image is copied into the cache; copying a QImage
    // that is still being painted on makes a deep copy.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, color);
  }
  // The cache owns the new QImage, which shares its pixels with the returned one, so a later
  // eviction does not touch the caller's picture.
  drawnShapes().insert(std::move(key), new QImage(image), image.sizeInBytes());
  return image;
}
