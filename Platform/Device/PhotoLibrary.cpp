/*
 * Lists the pictures in a folder and its subfolders, newest first. The folder is the one given to
 * the constructor or, when that is empty, the default, worked out again on each call. A folder
 * that cannot be listed gives an error number and a text instead of photos.
 */
#include "Platform/Device/PhotoLibrary.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

PhotoLibrary::Listing failed(int errorNumber, const QFileInfo& folder) {
  return {{}, errorNumber,
          QStringLiteral("The photo library %1 cannot be read: %2")
              .arg(folder.filePath(), QString::fromLocal8Bit(std::strerror(errorNumber)))};
}

}  // namespace

PhotoLibrary::PhotoLibrary(const QString& folder) : folder_(folder) {}

QString PhotoLibrary::defaultFolder() {
  // The first variable with a non-empty value wins, so the order of the names matters.
  for (const char* variable : {"STARFAN_PHOTO_LIBRARY", "XDG_PICTURES_DIR"}) {
    const QString folder = qEnvironmentVariable(variable);
    if (!folder.isEmpty()) return folder;
  }
  return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QString PhotoLibrary::folder() const { return folder_.isEmpty() ? defaultFolder() : folder_; }

PhotoLibrary::Listing PhotoLibrary::photosNewestFirst() const {
  Listing listing;
  const QFileInfo root(folder());
  if (!root.exists()) return failed(ENOENT, root);
  if (!root.isDir()) return failed(ENOTDIR, root);
  // On a directory, read permission allows listing the names and execute permission allows
  // reaching the files, so both are needed.
  if (!root.isReadable() || !root.isExecutable()) return failed(EACCES, root);

  QDirIterator it(root.absoluteFilePath(), QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo file = it.fileInfo();
    // The content decides, not the name: a video or a damaged file is no photo.
    if (!QImageReader(file.filePath()).canRead()) continue;
    listing.photos.append(PhotoAsset(file.filePath(), file.lastModified()));
  }
  std::sort(listing.photos.begin(), listing.photos.end(), [](const PhotoAsset& a, const PhotoAsset& b) {
    if (a.modificationDate() != b.modificationDate()) return a.modificationDate() > b.modificationDate();
    // Equal dates fall back to the path, descending, because the directory walk promises no order.
    return a.filePath() > b.filePath();
  });
  return listing;
}
