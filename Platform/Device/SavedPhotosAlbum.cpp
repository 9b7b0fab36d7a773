/*
 * Saves a picture as a new file in the album folder. saveImage() writes at once on the calling
 * thread through writeImage() and defers just the completion to the main queue. writeImage() makes
 * the folder, claims a free name with an exclusive create and encodes into that descriptor; a
 * failure comes back as an empty path and a DeviceError with an errno-style code.
 */
#include "Platform/Device/SavedPhotosAlbum.h"

#include "Platform/Device/PhotoLibrary.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/Scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DeviceError systemError(int code, const QString& what) {
  return {code, QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(code)))};
}

// Makes `path` and its missing parents; 0 or the system's error number.
int makeFolder(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return 0;
  // A dangling link does not count as existing but still occupies the name, so it is refused here
  // too.
  if (info.exists() || info.isSymLink()) return ENOTDIR;
  const QString parent = info.absolutePath();
  // The root is its own parent; without this stop the recursion would not end.
  if (parent == info.absoluteFilePath()) return ENOENT;
  if (const int failed = makeFolder(parent)) return failed;
  if (::mkdir(QFile::encodeName(path).constData(), 0755) == 0) return 0;
  // Another process may have made the folder since the check above, which counts as success.
  return errno == EEXIST && QFileInfo(path).isDir() ? 0 : errno;
}

}  // namespace

SavedPhotosAlbum::SavedPhotosAlbum(const QString& folder) : folder_(folder) {}

QString SavedPhotosAlbum::defaultFolder() {
  const QString app = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("starfan")
                                                                    : QCoreApplication::applicationName();
  return QDir(PhotoLibrary::defaultFolder()).filePath(app);
}

QString SavedPhotosAlbum::folder() const { return folder_.isEmpty() ? defaultFolder() : folder_; }

void SavedPhotosAlbum::saveImage(const QImage& image, Completion completion) const {
  DeviceError error;
  const QString path = writeImage(image, &error);
  // Path and error are captured by value because the locals are gone when the block runs; `this`
  // is not captured, so the album need not outlive the call.
  MainQueue::async([completion = std::move(completion), path, error] {
    if (completion) completion(path, error);
  });
}

QString SavedPhotosAlbum::writeImage(const QImage& image, DeviceError* errorOUT) const {
  auto fail = [errorOUT](const DeviceError& error) {
    if (errorOUT) *errorOUT = error;
    return QString();
  };
  if (image.isNull()) return fail({EINVAL, QStringLiteral("There is no picture to save")});
  const QString where = folder();
  if (const int failed = makeFolder(where)) {
    return fail(systemError(failed, QStringLiteral("The album folder %1 cannot be made").arg(where)));
  }

  // This looks at the image format, not the pixels, so a fully opaque ARGB32 picture still becomes
  // a PNG.
  const bool transparent = image.hasAlphaChannel();
  const QString suffix = transparent ? QStringLiteral(".png") : QStringLiteral(".jpg");
  const QString stem = Scheduler::current().now().toString(QStringLiteral("'IMG_'yyyyMMdd_HHmmss"));
  QString path;
  int descriptor = -1;
  // If the plain name and the "_2" name are taken, the third attempt creates "_3"; only EEXIST
  // leads to another attempt.
  for (int attempt = 1; descriptor < 0; ++attempt) {
    path = QDir(where).filePath(stem + (attempt > 1 ? QStringLiteral("_%1").arg(attempt) : QString()) + suffix);
    // O_EXCL claims the name, so two saves in the same second never share a file.
    descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0 && errno != EEXIST) {
      return fail(systemError(errno, QStringLiteral("The picture %1 cannot be written").arg(path)));
    }
  }

  QFile file;
  file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
  QImageWriter writer(&file, transparent ? "png" : "jpeg");
  if (!transparent) writer.setQuality(90);
  const bool written = writer.write(image) && file.flush();
  // Kept before close(), which may change errno.
  const int writeErrno = errno;
  file.close();
  if (!written) {
    // This call created the file, so the partial picture is its own to remove.
    QFile::remove(path);
    const int code = writer.error() == QImageWriter::DeviceError ? (writeErrno ? writeErrno : EIO) : EIO;
    return fail({code, QStringLiteral("The picture %1 cannot be written: %2").arg(path, writer.errorString())});
  }
  if (errorOUT) *errorOUT = {};
  return path;
}
