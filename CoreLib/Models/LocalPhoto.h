#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"
#include "Platform/Device/PhotoAsset.h"

#include <QString>

// A photo of the device's library picked for a post, feedback or a profile picture.
class LocalPhoto : public DeclaredObject {
  DECLARED_CLASS(LocalPhoto)

 public:
  explicit LocalPhoto(const PhotoAsset& localPhoto);

  PhotoAsset localPhoto() const { return localPhoto_; }

  // The file id the upload answer gave; empty before the upload.
  QString photoIdFromServer() const { return photoIdFromServer_; }
  void setPhotoIdFromServer(QString photoIdFromServer) { photoIdFromServer_ = std::move(photoIdFromServer); }

  // Selected in the photo picker.
  bool isChecked() const { return isChecked_; }
  void setIsChecked(bool isChecked) { isChecked_ = isChecked; }

  // Photos are the same when they are of exactly the same class and hold the same asset.
  bool isEqual(const LocalPhoto& other) const;
  // The asset's hash plus 31, or 31 without an asset.
  size_t hash() const;
  friend bool operator==(const LocalPhoto& a, const LocalPhoto& b) { return a.isEqual(b); }

 private:
  PhotoAsset localPhoto_;
  QString photoIdFromServer_;
  bool isChecked_ = false;
};

inline size_t qHash(const LocalPhoto& photo, size_t seed = 0) { return photo.hash() ^ seed; }
