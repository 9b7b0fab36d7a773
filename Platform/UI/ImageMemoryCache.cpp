/*
 * Wraps a QCache that owns heap copies of the images and weighs each by its pixel bytes.
 */
#include "Platform/UI/ImageMemoryCache.h"

ImageMemoryCache::ImageMemoryCache(qint64 limitBytes) : images_(limitBytes) {}

QImage ImageMemoryCache::imageForKey(const QString& key) {
  // The cache owns this pointer and a later insert may delete it, so callers get a QImage of their
  // own, which shares the pixels.
  const QImage* image = images_.object(key);
  return image ? *image : QImage();
}

bool ImageMemoryCache::containsKey(const QString& key) const { return images_.contains(key); }

bool ImageMemoryCache::storeImage(const QImage& image, const QString& key) {
  if (image.isNull()) return false;
  // QCache deletes the copy itself when it refuses it.
  return images_.insert(key, new QImage(image), costOf(image));
}

void ImageMemoryCache::removeImageForKey(const QString& key) { images_.remove(key); }

void ImageMemoryCache::removeAll() { images_.clear(); }

qint64 ImageMemoryCache::limitBytes() const { return images_.maxCost(); }

void ImageMemoryCache::setLimitBytes(qint64 limitBytes) { images_.setMaxCost(limitBytes); }

qint64 ImageMemoryCache::totalBytes() const { return images_.totalCost(); }

int ImageMemoryCache::count() const { return static_cast<int>(images_.count()); }

// A 100 x 50 picture at four bytes a pixel costs 20000.
qint64 ImageMemoryCache::costOf(const QImage& image) { return image.sizeInBytes(); }
