#pragma once

#include "App/Widgets/PickedPhotoUpload.h"

class PhotoAsset;

// A picked photo made ready to be a profile picture: a centred square of 100 points, a 1024-pixel
// JPEG of it for the upload (scaled up from the small square, as the server has always received
// it) and the round picture the screen shows while the upload runs.
class ProfileAvatarImage : public PickedPhotoUpload {
 public:
  // The longest side of the photo's thumbnail the square is cut from; the full picture is never decoded.
  static constexpr int kThumbnailSide = 640;
  static constexpr const char* kFileName = "avatar.jpg";

  // Cuts, scales and writes "avatar.jpg" into `folder` (replacing an earlier one). `screenScale`
  // is the main screen's, read on the main thread. A null thumbnail or a failed write gives a
  // result with an error and no file.
  static ProfileAvatarImage prepare(const QImage& thumbnail, qreal screenScale, const QString& folder);
  // The same from a library photo's thumbnail.
  static ProfileAvatarImage prepare(const PhotoAsset& photo, qreal screenScale, const QString& folder);

  QImage roundAvatar() const { return roundAvatar_; }

 private:
  QImage roundAvatar_;
};
