#include "App/Community/TopicIconImage.h"

#include "CoreLib/Utils/ImageCompression.h"
#include "Platform/Device/PhotoAsset.h"

#include <atomic>
#include <mutex>

namespace {
// Quick picks are prepared side by side on the pool and all write one file: a write goes through
// only for a pick newer than the one the file holds, one write at a time, so an earlier pick that
// finishes last never puts its picture under the later pick's upload.
std::mutex topicIconFileMutex;
quint64 topicIconPickInFile = 0;
}  // namespace

quint64 TopicIconImage::nextPick() {
  static std::atomic<quint64> picks{0};
  return ++picks;
}

TopicIconImage TopicIconImage::prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder, quint64 pick) {
  return prepare(photo.image(kThumbnailSide), screenScale, folder, pick);
}

TopicIconImage TopicIconImage::prepare(const QImage& thumbnail, qreal screenScale, const QString& folder, quint64 pick) {
  TopicIconImage result;
  if (thumbnail.isNull()) {
    result.fail(QStringLiteral("图片无法读取, 请换一张"));
    return result;
  }
  // Pixels, whatever scale the thumbnail carries.
  QImage plain = thumbnail;
  plain.setDevicePixelRatio(1);
  result.uploadImage_ = ImageCompression::imageCompressForWidth(plain, kUploadWidth);
  result.square_ = ImageCompression::squareImageFromImage(plain, kSquareSide, screenScale);

  const std::lock_guard<std::mutex> writing(topicIconFileMutex);
  if (pick < topicIconPickInFile) {
    result.fail(QStringLiteral("已选择新的图标"));
    return result;
  }
  result.writeUploadFile(folder, kFileName, QStringLiteral("图标保存失败, 请重试"));
  if (result.isValid()) topicIconPickInFile = pick;
  return result;
}
