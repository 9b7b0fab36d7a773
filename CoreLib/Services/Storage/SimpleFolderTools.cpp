/*
 * Measures files and folders in bytes, deletes a folder or only what is in it, and loads an image
 * by file name. The first two folder sizes share one Qt directory iterator and differ only in the
 * per-entry measure passed to it: one follows a symbolic link to its target, the other takes the
 * link's own size. The third size is a separate recursive walk over the POSIX calls. The methods
 * keep no state, and a path that cannot be read counts as 0.
 */
#include "SimpleFolderTools.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

#include <string>

namespace {

// lstat does not follow a symbolic link, so a link gives its own size and not its target's.
qint64 linkStatSize(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return 0;
  return static_cast<qint64>(info.st_size);
}

// Paths are built in std::string, so a deep tree never overflows a fixed buffer.
qint64 walkFolderSize(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  qint64 total = 0;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string child = folder;
    if (child.empty() || child.back() != '/') child += '/';
    child += name;
    struct stat info {};
    if (lstat(child.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      // The child folder's own entry size is added here by its parent, so the folder the walk
      // starts from is left out. With a 100-byte file and a subfolder of entry size 4096 holding a
      // 10-byte file, the total is 100 + 10 + 4096 = 4206.
      total += walkFolderSize(child) + static_cast<qint64>(info.st_size);
    } else if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) {
      total += static_cast<qint64>(info.st_size);
    }
  }
  closedir(dir);
  return total;
}

// Without FollowSymlinks the iterator lists a linked folder but does not enter it, so a link cycle
// cannot trap it.
template <class SizeOf>
qint64 sumOverSubpaths(const QString& path, SizeOf sizeOf) {
  if (!QFileInfo::exists(path)) return 0;
  qint64 total = 0;
  QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) total += sizeOf(it.next());
  return total;
}

}  // namespace

qint64 SimpleFolderTools::fileSizeAtPath1(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.size() : 0;
}

qint64 SimpleFolderTools::fileSizeAtPath2(const QString& path) {
  return linkStatSize(path.toStdString());
}

qint64 SimpleFolderTools::folderSizeAtPath1(const QString& path) {
  return sumOverSubpaths(path, fileSizeAtPath1);
}

qint64 SimpleFolderTools::folderSizeAtPath2(const QString& path) {
  return sumOverSubpaths(path, fileSizeAtPath2);
}

qint64 SimpleFolderTools::folderSizeAtPath3(const QString& path) {
  return walkFolderSize(path.toStdString());
}

void SimpleFolderTools::deleteFolderAtPath(const QString& path, bool isDeleteRootFolder) {
  // QDir reads an empty path as the working directory, so an empty path has to stop here.
  if (path.isEmpty() || !QFileInfo::exists(path)) return;
  QDir folder(path);
  if (isDeleteRootFolder) {
    // A link goes as a link; walking it would empty the folder it points at.
    if (QFileInfo(path).isSymLink())
      QFile::remove(path);
    else
      folder.removeRecursively();
    return;
  }
  const QFileInfoList entries =
      folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries) {
    // isDir() follows links, so the link test is what keeps a linked folder's contents alive: the
    // link itself is removed as a file.
    if (entry.isDir() && !entry.isSymLink())
      QDir(entry.filePath()).removeRecursively();
    else
      QFile::remove(entry.filePath());  // a single failure is ignored
  }
}

// The image is null when the file is absent or cannot be decoded.
QImage SimpleFolderTools::imageWithFilename(const QString& fileName) {
  return QImage(LocalCacheDataPathConstant::documentsPath() + QStringLiteral("/MyApp/") + fileName);
}
