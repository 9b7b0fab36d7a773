/*
 * Keeps pictures as files and decodes them on reading. Storing, reading, checking and removing all
 * go through pathForKey, so one key leads to one file, and an empty path makes each of them give
 * up before touching the disk. Reading and decoding of raw bytes share the QIODevice decoder.
 */
#include "Platform/UI/ImageDiskCache.h"

#include "Platform/Runtime/Log.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

ImageDiskCache::ImageDiskCache(QString folder) : folder_(std::move(folder)) {}

QString ImageDiskCache::pathForKey(const QString& key) const {
  if (folder_.isEmpty()) return {};
  // The hex digest is 32 characters of 0-9 and a-f, so a key with slashes or of great length still
  // makes a valid file name.
  const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex();
  return folder_ + QLatin1Char('/') + QString::fromLatin1(digest);
}

bool ImageDiskCache::containsKey(const QString& key) const {
  const QString path = pathForKey(key);
  return !path.isEmpty() && QFile::exists(path);
}

QImage ImageDiskCache::imageForKey(const QString& key) const {
  const QString path = pathForKey(key);
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QImage image = decodeImage(&file);
  if (image.isNull()) {
    // Closed first, since Windows does not delete a file that is still open.
    file.close();
    QFile::remove(path);
    Log::line(QStringLiteral("Image cache: removed a damaged file for %1").arg(key));
  }
  return image;
}

bool ImageDiskCache::storeData(const QByteArray& bytes, const QString& key) const {
  const QString path = pathForKey(key);
  if (path.isEmpty()) return false;
  QDir().mkpath(folder_);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The result needs no check: QSaveFile remembers a failed write, and commit then returns false.
  file.write(bytes);
  return file.commit();
}

void ImageDiskCache::removeKey(const QString& key) const {
  const QString path = pathForKey(key);
  if (!path.isEmpty()) QFile::remove(path);
}

QImage ImageDiskCache::decodeImage(QIODevice* device) {
  QImageReader reader(device);
  // Off by default in QImageReader; without it photos stored sideways would stay so.
  reader.setAutoTransform(true);
  QImage image;
  // A reader that stops early (a cut file) reports an error even when it made part of a picture.
  if (!reader.read(&image)) return {};
  return image;
}

QImage ImageDiskCache::decodeImage(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  return decodeImage(&buffer);
}
