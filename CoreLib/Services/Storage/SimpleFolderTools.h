#pragma once

#include <QImage>
#include <QString>

// File and folder sizes, deletion of a folder or of its contents, and loading an image from a
// fixed Documents subfolder. Sizes are byte counts.
class SimpleFolderTools {
 public:
  static qint64 fileSizeAtPath1(const QString& path);
  static qint64 fileSizeAtPath2(const QString& path);
  static qint64 folderSizeAtPath1(const QString& path);
  static qint64 folderSizeAtPath2(const QString& path);
  // Recursive walk: a folder counts its own entry size besides its contents; a symbolic link
  // counts by the link's own size.
  static qint64 folderSizeAtPath3(const QString& path);
  static void deleteFolderAtPath(const QString& path, bool isDeleteRootFolder);
  static QImage imageWithFilename(const QString& fileName);
};
