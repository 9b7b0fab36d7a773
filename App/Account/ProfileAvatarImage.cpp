#include "App/Account/ProfileAvatarImage.h"

#include "CoreLib/Utils/ImageCompression.h"
#include "Platform/Device/PhotoAsset.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

ProfileAvatarImage ProfileAvatarImage::prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder) {
  return prepare(photo.image(kThumbnailSide), screenScale, folder);
}

ProfileAvatarImage ProfileAvatarImage::prepare(const QImage& thumbnail, qreal screenScale, const QString& folder) {
  ProfileAvatarImage result;
  result.square_ = ImageCompression::squareImageFromImage(thumbnail, kSquareSide, screenScale);
  if (result.square_.isNull()) {
    result.errorMessage_ = QStringLiteral("图片无法读取, 请换一张");
    return result;
  }
  result.uploadImage_ = ImageCompression::imageCompressForWidth(result.square_, kUploadWidth);
  result.roundAvatar_ = ImageCompression::cuttingRoundImageWithZoom(result.square_, 0);

  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
  QSaveFile file(path);
  QImageWriter writer(&file, "jpeg");
  writer.setQuality(kJpegQuality);
  if (!file.open(QIODevice::WriteOnly) || !writer.write(result.uploadImage_) || !file.commit()) {
    result.errorMessage_ = QStringLiteral("头像保存失败, 请重试");
    return result;
  }
  result.filePath_ = path;
  return result;
}
