#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

// Shrinking, cropping and encoding pictures. Sizes are in points (an image's device-independent
// size); every result is a new image. Plain QImage work, so safe on any thread, except that the
// square crop to a side reads the primary screen's scale (call that one on the main thread).
namespace ImageCompression {

// JPEG (quality 0.7) of `image` shrunk so that neither side exceeds `maxSideLength`; an image that
// already fits is encoded unchanged. Empty for a null image.
QByteArray compressedImageByMaxSideLength(const QImage& image, qint64 maxSideLength);

// `image` redrawn at `width`, its height scaled by the same factor.
QImage imageCompressForWidth(const QImage& image, qreal width);

// The centred square of `image` scaled to side × side, opaque, at the screen's scale.
QImage squareImageFromImage(const QImage& image, qreal side);
// The same at a scale the caller read from the screen beforehand, so it runs on any thread.
QImage squareImageFromImage(const QImage& image, qreal side, qreal scale);
// The same crop drawn into `size` (scaled by the height for a wide image, else by the width), also
// opaque at the screen's scale.
QImage squareImageFromImage(const QImage& image, const QSizeF& size);

// `image` clipped to the ellipse inset by `margin` on every side; outside it is transparent.
QImage cuttingRoundImageWithZoom(const QImage& image, qreal margin);

// Aspect fill: `image` scaled to cover `size`, centred along the side that overflows.
QImage imageByScalingAndCroppingForSize(const QImage& image, const QSizeF& size);
// The same, logging "scale image fail" when no image came out.
QImage imageCompressForSize(const QImage& image, const QSizeF& size);

// Aspect fit inside `bounds`; never enlarges.
QImage imageByScalingForSize(const QImage& image, const QSizeF& bounds);

// `image` stretched into `size`.
QImage scaleToSize(const QImage& image, const QSizeF& size);

// The image decoded from the first JPEG encoding, from quality 0.9 down to 0.1 in steps of 0.1,
// that is at most `maxFileSize` bytes long (the 0.1 one when none is).
QImage compressImage(const QImage& image, qint64 maxFileSize);

// `image` drawn into a bitmap of `size` (whole pixels) with corners rounded by 10 pixels.
QImage createRoundedRectImage(const QImage& image, const QSizeF& size);

}  // namespace ImageCompression
