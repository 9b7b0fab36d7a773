#pragma once

#include "Platform/Device/PhotoAsset.h"

#include <QList>
#include <QString>

// The photo library of this platform: the pictures in a folder and its sub-folders.
class PhotoLibrary {
 public:
  // With an empty folder the library follows defaultFolder() each time it is listed.
  explicit PhotoLibrary(const QString& folder = {});

  // $STARFAN_PHOTO_LIBRARY when set, else the user's XDG pictures folder ($XDG_PICTURES_DIR when set).
  static QString defaultFolder();
  QString folder() const;

  struct Listing {
    QList<PhotoAsset> photos;  // newest first
    int errorCode = 0;         // 0, or the system's error number when the folder itself could not be read
    QString error;             // what went wrong, for people
  };

  // Every readable picture below the folder, newest first. Other files, hidden entries, pictures
  // that cannot be read and folders that cannot be entered are left out; symbolic links to folders
  // are not followed.
  Listing photosNewestFirst() const;

 private:
  QString folder_;
};
