#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

// One picture of the photo library: a file in the pictures folder, identified by its path.
class PhotoAsset {
 public:
  PhotoAsset() = default;
  explicit PhotoAsset(const QString& filePath, const QDateTime& modificationDate = {});

  bool isNull() const { return filePath_.isEmpty(); }
  QString filePath() const { return filePath_; }
  QDateTime modificationDate() const { return modificationDate_; }

  // The asset's text description; stable for the same file, so it may name files derived from it.
  QString description() const { return filePath_; }

  // The picture decoded upright; with a positive `maxSideLength` a bigger picture is shrunk while it
  // is decoded so that neither side exceeds it. Null when the file cannot be decoded.
  QImage image(int maxSideLength = 0) const;

  // The same file.
  friend bool operator==(const PhotoAsset& a, const PhotoAsset& b) { return a.filePath_ == b.filePath_; }

 private:
  QString filePath_;
  QDateTime modificationDate_;
};

size_t qHash(const PhotoAsset& asset, size_t seed = 0);
