#pragma once

#include <QImage>
#include <QRect>

// Cutting parts out of pictures.
namespace Handler {

// A new picture of that part of `image`'s pixels, at scale 1. A rectangle reaching past the picture
// is cut back to it; one that lies wholly outside answers a null image.
QImage imageAtRect(const QImage& image, const QRect& rectInPixels);

}  // namespace Handler
