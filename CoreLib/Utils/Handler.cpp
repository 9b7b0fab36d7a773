/*
 * Crops a picture by pixel rectangle, clipping first because QImage::copy would otherwise pad the
 * overhang with blank pixels.
 */
#include "CoreLib/Utils/Handler.h"

namespace Handler {

QImage imageAtRect(const QImage& image, const QRect& rectInPixels) {
  const QRect part = rectInPixels.intersected(image.rect());
  if (image.isNull() || part.isEmpty()) return {};
  QImage cut = image.copy(part);
  cut.setDevicePixelRatio(1);
  return cut;
}

}  // namespace Handler
