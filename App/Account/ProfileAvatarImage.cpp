/*
 * Cuts one square from a picked photo and derives both the upload picture and the round avatar
 * from it. The overload for library photos only fetches a thumbnail and passes it on.
 */
#include "App/Account/ProfileAvatarImage.h"

#include "CoreLib/Utils/ImageCompression.h"
#include "Platform/Device/PhotoAsset.h"

ProfileAvatarImage ProfileAvatarImage::prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder) {
  return prepare(photo.image(kThumbnailSide), screenScale, folder);
}

ProfileAvatarImage ProfileAvatarImage::prepare(const QImage& thumbnail, qreal screenScale, const QString& folder) {
  ProfileAvatarImage result;
  result.square_ = ImageCompression::squareImageFromImage(thumbnail, kSquareSide, screenScale);
  // Checked before anything is derived from the square, so an unreadable photo ends with an error
  // and no file written.
  if (result.square_.isNull()) {
    result.fail(QStringLiteral("图片无法读取, 请换一张"));
    return result;
  }
  result.uploadImage_ = ImageCompression::imageCompressForWidth(result.square_, kUploadWidth);
  result.roundAvatar_ = ImageCompression::cuttingRoundImageWithZoom(result.square_, 0);
  result.writeUploadFile(folder, kFileName, QStringLiteral("头像保存失败, 请重试"));
  return result;
}
