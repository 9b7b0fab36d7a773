#include "Platform/UI/Image.h"

#include "Platform/Runtime/Log.h"

QPixmap Image::imageNamed(const QString& name) {
  QPixmap image(QStringLiteral(":/Images/") + name);
  if (image.isNull()) {
    Log::line(QStringLiteral("No image named \"%1\" in the app's resources").arg(name));
    return image;
  }
  image.setDevicePixelRatio(kScale);
  return image;
}
