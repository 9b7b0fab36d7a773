/*
 * Names and writes the compressed JPEG of a picked photo. The caller chooses the folder, gets the
 * path from the first function and hands it to the second, which compresses first and touches the
 * disk only when there is data to write.
 */
#include "CoreLib/Services/Submission/PostsImageFile.h"

#include "CoreLib/Utils/ImageCompression.h"
#include "CoreLib/Utils/MD5.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString PostsImageFile::pathForAsset(const QString& folder, const PhotoAsset& asset) {
  return QDir(folder).filePath(QStringLiteral("%1.jpg").arg(MD5::md5(asset.description())));
}

PostsImageFile::Result PostsImageFile::writeCompressedImage(const PhotoAsset& asset, const QString& path) {
  // Shrinking while decoding gives the same picture as decoding whole and shrinking after, faster.
  const QByteArray jpeg = ImageCompression::compressedImageByMaxSideLength(asset.image(kMaxSideLength), kMaxSideLength);
  if (jpeg.isEmpty()) return Result::NoImageData;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  // Leaving before commit() makes QSaveFile drop its temporary file, so a short write never
  // replaces what was at the path.
  if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit()) return Result::WriteFailed;
  return Result::Written;
}
