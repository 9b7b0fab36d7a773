#include "Platform/UI/Screenshot.h"

#include <QWidget>

namespace Screenshot {

QImage screenshot(QWidget* view) {
  if (!view || view->size().isEmpty()) return {};
  const qreal scale = view->devicePixelRatioF();
  QImage image(view->size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  // Like a layer, the view paints its background only when it fills one (autoFillBackground).
  view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace Screenshot
