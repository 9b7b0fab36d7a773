#include "Platform/Device/PhotoAsset.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

PhotoAsset::PhotoAsset(const QString& filePath, const QDateTime& modificationDate)
    : filePath_(QFileInfo(filePath).absoluteFilePath()), modificationDate_(modificationDate) {}

QImage PhotoAsset::image(int maxSideLength) const {
  if (isNull()) return {};
  QImageReader reader(filePath_);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (maxSideLength > 0 && stored.isValid() && qMax(stored.width(), stored.height()) > maxSideLength) {
    // Decoders such as JPEG's skip most of the work when asked for a smaller picture up front.
    reader.setScaledSize(stored.scaled(maxSideLength, maxSideLength, Qt::KeepAspectRatio));
  }
  return reader.read();
}

size_t qHash(const PhotoAsset& asset, size_t seed) { return qHash(asset.filePath(), seed); }
