#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QSizeF>

// An antialiased fill of a path in one colour, on a transparent picture of `size` points at `scale`
// (the path in the picture's coordinates), as QPainter::fillPath would paint it there. Made once per
// path, colour, size and scale for all callers: rasterising a rounded outline costs far more than
// drawing the picture, and the layers of a screen repaint theirs with every frame. Main thread only.
namespace FilledShape {
QImage picture(const QPainterPath& path, const QColor& color, const QSizeF& size, qreal scale);
}
