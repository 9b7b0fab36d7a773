/*
 * Resizes, crops, clips and encodes pictures. Sizes are worked out in points and become whole
 * pixels in pixelSize; plain resizes go through redrawn, while crops and clips paint into a bitmap
 * made by newContext. A null picture or a size without pixels comes back as a null image or an
 * empty byte array, so callers test the result. Both JPEG paths encode through jpegData.
 */
#include "CoreLib/Utils/ImageCompression.h"

#include "Platform/Runtime/Log.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QtMath>

namespace ImageCompression {
namespace {

constexpr int kUploadJpegQuality = 70;

// Rounds to the nearest pixel: 33.3 points at scale 2 are 66.6, so 67 pixels.
QSize pixelSize(const QSizeF& points, qreal scale) {
  return QSize(qRound(points.width() * scale), qRound(points.height() * scale));
}

// A fresh bitmap of `points` at `scale` pixels per point, transparent unless opaque (then black);
// null when the size has no pixels, as an image context of such a size fails.
QImage newContext(const QSizeF& points, qreal scale = 1, bool opaque = false) {
  const QSize pixels = pixelSize(points, scale);
  if (pixels.isEmpty()) return {};
  QImage context(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  context.fill(opaque ? Qt::black : Qt::transparent);
  // With the ratio set, painters work in points: a 50-point context at scale 2 holds 100 pixels
  // but is drawn on as 50 units.
  context.setDevicePixelRatio(scale);
  return context;
}

// The whole image drawn stretched into a scale-1 context of `points`.
QImage redrawn(const QImage& image, const QSizeF& points) {
  const QSize pixels = pixelSize(points, 1);
  if (image.isNull() || pixels.isEmpty()) return {};
  QImage result = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The scaled copy can carry the source's ratio; resetting it makes one point one pixel, which is
  // what `pixels` was computed for.
  result.setDevicePixelRatio(1);
  return result;
}

// The painter lives only inside this call, so it has ended before the caller returns or copies the
// context.
void paint(QImage& context, const std::function<void(QPainter&)>& draw) {
  QPainter painter(&context);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  draw(painter);
}

QByteArray jpegData(const QImage& image, int quality) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file suffix to take it from.
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return data;
}

// Falls back to 1 when there is no GUI application or no screen.
qreal screenScale() {
  const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
  return screen ? screen->devicePixelRatio() : 1;
}

// The painter is scaled before drawing, so the offset is in unscaled image points. A 300 × 200
// image has the offset (-50, 0); for a side of 100 the factor is 0.5, so the image spans x from
// -25 to 125 and the context keeps the middle 100.
QImage centredCrop(const QImage& image, const QSizeF& contextSize, qreal factor, qreal scale, bool opaque) {
  if (image.isNull()) return {};
  const QSizeF size = image.deviceIndependentSize();
  const QPointF origin = size.width() > size.height() ? QPointF(-(size.width() - size.height()) / 2, 0)
                                                      : QPointF(0, -(size.height() - size.width()) / 2);
  QImage context = newContext(contextSize, scale, opaque);
  if (context.isNull()) return {};
  paint(context, [&](QPainter& painter) {
    painter.scale(factor, factor);
    painter.drawImage(origin, image);
  });
  return context;
}

}  // namespace

QByteArray compressedImageByMaxSideLength(const QImage& image, qint64 maxSideLength) {
  if (image.isNull()) return {};
  const QSizeF size = image.deviceIndependentSize();
  const qreal w = size.width(), h = size.height(), l = static_cast<qreal>(maxSideLength);
  // Sides are compared in points, so 2000 pixels at ratio 2 count as 1000.
  if (w <= l && h <= l) return jpegData(image, kUploadJpegQuality);
  // Stays as it is for a square image. Otherwise the longer side becomes the limit and the other
  // follows: 4000 × 3000 with a limit of 1000 gives 1000 × 750.
  QSizeF target(l, l);
  if (w > h) {
    target = QSizeF(l, l * h / w);
  } else if (w < h) {
    target = QSizeF(l * w / h, l);
  }
  const QImage shrunk = redrawn(image, target);
  // A very narrow image can lose its short side to rounding: 5000 × 1 with a limit of 1000 gives a
  // height of 0.2, so no pixels and an empty answer.
  return shrunk.isNull() ? QByteArray() : jpegData(shrunk, kUploadJpegQuality);
}

QImage imageCompressForWidth(const QImage& image, qreal width) {
  if (image.isNull()) return {};
  const QSizeF size = image.deviceIndependentSize();
  return redrawn(image, QSizeF(width, size.height() * width / size.width()));
}

QImage squareImageFromImage(const QImage& image, qreal side) { return squareImageFromImage(image, side, screenScale()); }

QImage squareImageFromImage(const QImage& image, qreal side, qreal scale) {
  if (image.isNull()) return {};
  const QSizeF size = image.deviceIndependentSize();
  // Dividing by the shorter side makes that side fill the square exactly, and the longer one
  // overflows.
  const qreal factor = size.width() > size.height() ? side / size.height() : side / size.width();
  return centredCrop(image, QSizeF(side, side), factor, scale, true);
}

QImage squareImageFromImage(const QImage& image, const QSizeF& target) {
  if (image.isNull()) return {};
  const QSizeF size = image.deviceIndependentSize();
  const qreal factor =
      size.width() > size.height() ? target.height() / size.height() : target.width() / size.width();
  return centredCrop(image, target, factor, screenScale(), true);
}

QImage cuttingRoundImageWithZoom(const QImage& image, qreal margin) {
  if (image.isNull()) return {};
  const QSizeF size = image.deviceIndependentSize();
  QImage context = newContext(size);
  if (context.isNull()) return {};
  // This rectangle both bounds the ellipse and receives the whole image, so the margin shrinks the
  // picture instead of cutting it: 100 × 80 with a margin of 10 is drawn at 80 × 60.
  const QRectF oval(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
  paint(context, [&](QPainter& painter) {
    QPainterPath clip;
    clip.addEllipse(oval);
    painter.setClipPath(clip);
    painter.drawImage(oval, image);
    // The original also strokes the oval in the clear colour, which leaves no mark.
  });
  return context;
}

QImage imageByScalingAndCroppingForSize(const QImage& image, const QSizeF& target) {
  if (image.isNull()) return {};
  const QSizeF size = image.deviceIndependentSize();
  QImage context = newContext(target);
  if (context.isNull()) return {};
  QRectF drawn(QPointF(0, 0), target);
  if (size != target) {
    const qreal widthFactor = target.width() / size.width();
    const qreal heightFactor = target.height() / size.height();
    // The larger factor covers the target on both sides. A 200 × 100 image for 100 × 100 has
    // factors 0.5 and 1, so it is drawn at 200 × 100 and moved left by 50.
    const qreal factor = qMax(widthFactor, heightFactor);
    drawn.setSize(size * factor);
    if (widthFactor < heightFactor) {
      drawn.moveLeft((target.width() - size.width() * factor) / 2);
    } else if (widthFactor > heightFactor) {
      drawn.moveTop((target.height() - size.height() * factor) / 2);
    }
  }
  paint(context, [&](QPainter& painter) { painter.drawImage(drawn, image); });
  return context;
}

QImage imageCompressForSize(const QImage& image, const QSizeF& size) {
  QImage result = imageByScalingAndCroppingForSize(image, size);
  if (result.isNull()) Log::line("scale image fail");
  return result;
}

QImage imageByScalingForSize(const QImage& image, const QSizeF& bounds) {
  if (image.isNull()) return {};
  QSizeF size = image.deviceIndependentSize();
  // An image that already fits keeps its size in points but is still redrawn at scale 1.
  if (bounds.width() < size.width() || bounds.height() < size.height()) {
    // The smaller factor keeps both sides inside: 400 × 200 in 100 × 100 takes 0.25 and becomes
    // 100 × 50.
    size *= qMin(bounds.width() / size.width(), bounds.height() / size.height());
  }
  return redrawn(image, size);
}

QImage scaleToSize(const QImage& image, const QSizeF& size) { return redrawn(image, size); }

QImage compressImage(const QImage& image, qint64 maxFileSize) {
  if (image.isNull()) return {};
  // Integer steps, so the last try is exactly quality 10 and there are at most nine.
  int quality = 90;
  QByteArray data = jpegData(image, quality);
  // Each try encodes the source image again, not the previous result, so losses do not add up. A
  // failed encoding is empty, which ends the loop for a limit of 0 or more and decodes to a null
  // image.
  while (data.size() > maxFileSize && quality > 10) {
    quality -= 10;
    data = jpegData(image, quality);
  }
  return QImage::fromData(data, "jpeg");
}

QImage createRoundedRectImage(const QImage& image, const QSizeF& size) {
  if (image.isNull()) return {};
  // Whole pixels, cut toward zero.
  const QSize pixels(static_cast<int>(size.width()), static_cast<int>(size.height()));
  QImage context = newContext(pixels);
  if (context.isNull()) return {};
  paint(context, [&](QPainter& painter) {
    QPainterPath clip;
    // The context has scale 1, so the radius of 10 is in pixels. The image is stretched over the
    // full rectangle, whatever its proportions.
    clip.addRoundedRect(QRectF(context.rect()), 10, 10);
    painter.setClipPath(clip);
    painter.drawImage(QRectF(context.rect()), image);
  });
  return context;
}

}  // namespace ImageCompression
