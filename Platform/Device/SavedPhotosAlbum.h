#pragma once

#include "Platform/Device/DeviceError.h"

#include <QImage>
#include <QString>

#include <functional>

// Where the app saves pictures for the user: a folder named after the app inside the photo library
// (the user's pictures folder). Every picture gets a file of its own; nothing is ever overwritten.
class SavedPhotosAlbum {
 public:
  // With an empty folder the album is PhotoLibrary::defaultFolder()/<application name>.
  explicit SavedPhotosAlbum(const QString& folder = {});

  static QString defaultFolder();
  QString folder() const;

  // The saved file's path, or an empty path and the error.
  using Completion = std::function<void(const QString& filePath, const DeviceError& error)>;

  // Writes the picture (JPEG, or PNG when it has transparency) under a new name made from the
  // scheduler's time, "IMG_yyyyMMdd_HHmmss", with "_2", "_3", ... when that name is taken; the folder
  // is made when missing. The completion runs on the main queue after the current turn, success or not.
  void saveImage(const QImage& image, Completion completion) const;

  // The same, at once: the saved file's path, or empty with `errorOUT` (may be null) filled.
  QString writeImage(const QImage& image, DeviceError* errorOUT = nullptr) const;

 private:
  QString folder_;
};
