#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// Downloaded picture files by key, one file each in a folder: the bytes as the server sent them, under
// the MD5 of the key. It keeps no state besides the folder, so copies may work on any thread at once.
class ImageDiskCache {
 public:
  explicit ImageDiskCache(QString folder = {});

  QString folder() const { return folder_; }
  // Empty when the cache has no folder.
  QString pathForKey(const QString& key) const;

  bool containsKey(const QString& key) const;
  // The decoded picture, or a null image when there is none. A file that does not decode is damaged:
  // it is removed, so the picture is fetched again.
  QImage imageForKey(const QString& key) const;
  // Writes the bytes atomically (a failed write keeps what was there); creates the folder when missing.
  bool storeData(const QByteArray& bytes, const QString& key) const;
  void removeKey(const QString& key) const;

  // A picture decoded from bytes or a file, turned upright as its EXIF orientation says; a null image
  // when they are not a picture.
  static QImage decodeImage(QIODevice* device);
  static QImage decodeImage(const QByteArray& bytes);

 private:
  QString folder_;
};
