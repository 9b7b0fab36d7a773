#include "Platform/UI/Image.h"

#include "Platform/Runtime/Log.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

// Read through the reader of the format the name says, Qt's own for PNG: a reader left to find
// the format itself loads every image plugin of the system first (TIFF, WebP, SVG, ...) to ask
// each, which cost the first picture of a start about 25 ms and several megabytes.
QPixmap Image::imageNamed(const QString& name) {
  const QString path = QStringLiteral(":/Images/") + name;
  QPixmap image;
  if (QPixmapCache::find(path, &image)) return image;
  QImageReader reader(path, QFileInfo(name).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  QImage read = reader.read();
  // A palette picture keeps its palette: one byte a pixel instead of four (the full-screen launch
  // picture is 1 MB, not 4), and no conversion at start; the painter reads it through its colours.
  const Qt::ImageConversionFlags flags = read.format() == QImage::Format_Indexed8 ? Qt::NoFormatConversion : Qt::AutoColor;
  image = QPixmap::fromImage(std::move(read), flags);
  if (image.isNull()) {
    Log::line(QStringLiteral("No image named \"%1\" in the app's resources").arg(name));
    return image;
  }
  image.setDevicePixelRatio(kScale);
  QPixmapCache::insert(path, image);
  return image;
}
