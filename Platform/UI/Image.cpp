#include "Platform/UI/Image.h"

#include "Platform/Runtime/Log.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

#include <algorithm>
#include <array>

namespace {

// A palette picture as the pixmap's own format, through a table of its colours: Qt's conversion
// takes about 14 ns a pixel, 13 ms for the full-screen launch picture.
QImage expandedPalette(const QImage& indexed) {
  const QList<QRgb> colours = indexed.colorTable();
  const bool opaque = std::all_of(colours.begin(), colours.end(), [](QRgb c) { return qAlpha(c) == 255; });
  std::array<QRgb, 256> table{};
  for (qsizetype i = 0; i < qMin<qsizetype>(colours.size(), 256); ++i)
    table[size_t(i)] = opaque ? colours[i] : qPremultiply(colours[i]);
  QImage expanded(indexed.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  if (expanded.isNull()) return expanded;
  for (int y = 0; y < indexed.height(); ++y) {
    const uchar* from = indexed.constScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(expanded.scanLine(y));
    for (int x = 0; x < indexed.width(); ++x) to[x] = table[from[x]];
  }
  return expanded;
}

}  // namespace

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
  if (read.format() == QImage::Format_Indexed8) read = expandedPalette(read);
  image = QPixmap::fromImage(std::move(read));
  if (image.isNull()) {
    Log::line(QStringLiteral("No image named \"%1\" in the app's resources").arg(name));
    return image;
  }
  image.setDevicePixelRatio(kScale);
  QPixmapCache::insert(path, image);
  return image;
}
