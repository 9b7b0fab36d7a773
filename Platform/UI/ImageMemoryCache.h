#pragma once

#include <QCache>
#include <QImage>
#include <QString>

// Decoded pictures by key, bounded by the bytes their pixels take. When a new picture would pass the
// limit, the least recently used ones leave first; a picture larger than the whole limit is not kept.
// Main thread only.
class ImageMemoryCache {
 public:
  explicit ImageMemoryCache(qint64 limitBytes);

  // A null image when the key is not held. Counts as a use.
  QImage imageForKey(const QString& key);
  bool containsKey(const QString& key) const;
  // False when the picture is null or larger than the limit (then nothing is kept under key).
  bool storeImage(const QImage& image, const QString& key);
  void removeImageForKey(const QString& key);
  void removeAll();

  qint64 limitBytes() const;
  // Shrinking the limit evicts at once.
  void setLimitBytes(qint64 limitBytes);
  // The bytes of pixels held now.
  qint64 totalBytes() const;
  int count() const;

  // What a picture counts against the limit.
  static qint64 costOf(const QImage& image);

 private:
  QCache<QString, QImage> images_;
};
