#include "App/Community/TopicIconImage.h"

#include "CoreLib/Utils/ImageCompression.h"
#include "Platform/Device/PhotoAsset.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

TopicIconImage TopicIconImage::prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder) {
  return prepare(photo.image(kThumbnailSide), screenScale, folder);
}

TopicIconImage TopicIconImage::prepare(const QImage& thumbnail, qreal screenScale, const QString& folder) {
  TopicIconImage result;
  if (thumbnail.isNull()) {
    result.errorMessage_ = QStringLiteral("图片无法读取, 请换一张");
    return result;
  }
  // Pixels, whatever scale the thumbnail carries.
  QImage plain = thumbnail;
  plain.setDevicePixelRatio(1);
  result.uploadImage_ = ImageCompression::imageCompressForWidth(plain, kUploadWidth);
  result.square_ = ImageCompression::squareImageFromImage(plain, kSquareSide, screenScale);

  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
  QSaveFile file(path);
  QImageWriter writer(&file, "jpeg");
  writer.setQuality(kJpegQuality);
  if (result.uploadImage_.isNull() || !file.open(QIODevice::WriteOnly) || !writer.write(result.uploadImage_) ||
      !file.commit()) {
    result.errorMessage_ = QStringLiteral("图标保存失败, 请重试");
    return result;
  }
  result.filePath_ = path;
  return result;
}
