/*
 * Stores byte archives as files and a few flags in the user defaults. Reads and writes of archives
 * first pass through ensureVersionChecked(), which empties the archive folder once per process if
 * the current version's marker file is missing. Writing goes through a temporary file, and reading
 * hands out a mapped view where it can, with readArchive() built on top as the copying variant.
 * The flag accessors go straight to UserDefaults and don't start the version check.
 */
#include "GlobalDataCacheForDisk.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "Platform/Runtime/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kFirstStartApp = QStringLiteral("FirstStartApp");
const QString kIsShowedUserUpgradeDialog = QStringLiteral("IsShowedUserUpgradeDialog");
const QString kUserOnlineTimeReportPoint = QStringLiteral("UserOnlineTimeReportPoint");
const QString kIsNotFirstEnterMainActivity = QStringLiteral("IsNotFirstEnterMainActivity");
const QString kIsNotFirstEnterStarHomepageActivity = QStringLiteral("IsNotFirstEnterStarHomepageActivity");

// The version set on the application object wins over the built-in one. The result is used as a
// file name in the archive folder.
QString appVersion() {
  const QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? QStringLiteral(APP_VERSION_NAME) : version;
}

// Shared by ensureVersionChecked() and ScopedVersionUnchecked, which works by making this same
// object count as not yet run.
OncePerProcess versionChecked;

}  // namespace

QString GlobalDataCacheForDisk::cacheDirectoryPath() { return LocalCacheDataPathConstant::importantDataCachePath(); }

void GlobalDataCacheForDisk::ensureVersionChecked() {
  versionChecked.run([] { newVersionUpgradeHandle(); });
}

GlobalDataCacheForDisk::ScopedVersionUnchecked::ScopedVersionUnchecked() : notYetRun_(versionChecked) {}

void GlobalDataCacheForDisk::newVersionUpgradeHandle() {
  const QString folder = cacheDirectoryPath();
  // With version "2.1" the marker is the file "2.1" in the archive folder. Another version looks
  // for another name, doesn't find it and wipes the folder, whether it is newer or older.
  const QString marker = QStringLiteral("%1/%2").arg(folder, appVersion());
  if (QFile::exists(marker)) return;
  QDir(folder).removeRecursively();
  // removeRecursively() deletes the folder itself too, so it has to be made again before the
  // marker can be created.
  QDir().mkpath(folder);
  QFile file(marker);
  if (file.open(QIODevice::WriteOnly)) file.close();
}

void GlobalDataCacheForDisk::writeArchive(const std::optional<QByteArray>& bytes, const QString& fileName,
                                          const QString& folder) {
  if (fileName.isEmpty() || folder.isEmpty()) return;
  // Has to come before the file is touched: a check run later could wipe an archive just written.
  // It comes after the test for empty names, so a call that does nothing doesn't start it.
  ensureVersionChecked();
  const QString path = folder + QLatin1Char('/') + fileName;
  if (!bytes) {
    QFile::remove(path);
    return;
  }
  QDir().mkpath(folder);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  if (file.write(*bytes) != bytes->size()) {
    // A short write must not replace the old archive, so the temporary file is discarded.
    file.cancelWriting();
    return;
  }
  file.commit();  // on failure the old file stays as it was
}

std::optional<QByteArray> GlobalDataCacheForDisk::readArchive(const QString& fileName, const QString& folder) {
  std::optional<QByteArray> bytes;
  // The view dies when the callback returns, so the bytes are copied here. An existing but empty
  // file gives an empty array, not nullopt.
  readArchiveInPlace(fileName, [&bytes](QByteArrayView view) { bytes = view.toByteArray(); }, folder);
  return bytes;
}

bool GlobalDataCacheForDisk::readArchiveInPlace(const QString& fileName, const std::function<void(QByteArrayView)>& read,
                                                const QString& folder) {
  if (fileName.isEmpty() || folder.isEmpty()) return false;
  ensureVersionChecked();
  QFile file(folder + QLatin1Char('/') + fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // A list of thousands of posts is megabytes: read from the mapped file, a copy in the heap would
  // leave that much freed but resident memory behind once the objects are made.
  if (file.size() > 0) {
    if (const uchar* mapped = file.map(0, file.size())) {
      // The mapping lasts only until `file` is closed at the end of this method, so `read` must
      // not keep the view.
      read(QByteArrayView(mapped, file.size()));
      return true;
    }
  }
  read(file.readAll());
  return true;
}

bool GlobalDataCacheForDisk::isFirstStartApp() { return UserDefaults::standardUserDefaults().boolForKey(kFirstStartApp); }
void GlobalDataCacheForDisk::setFirstStartAppMark(bool value) {
  UserDefaults::standardUserDefaults().setBool(value, kFirstStartApp);
}
bool GlobalDataCacheForDisk::isShowedUserUpgradeDialog() {
  return UserDefaults::standardUserDefaults().boolForKey(kIsShowedUserUpgradeDialog);
}
void GlobalDataCacheForDisk::setShowedUserUpgradeDialogMark(bool value) {
  UserDefaults::standardUserDefaults().setBool(value, kIsShowedUserUpgradeDialog);
}
qint64 GlobalDataCacheForDisk::userOnlineTimeReportPoint() {
  return UserDefaults::standardUserDefaults().integerForKey(kUserOnlineTimeReportPoint);
}
void GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(qint64 value) {
  UserDefaults::standardUserDefaults().setInteger(value, kUserOnlineTimeReportPoint);
}
bool GlobalDataCacheForDisk::isNotFirstEnterMainActivity() {
  return UserDefaults::standardUserDefaults().boolForKey(kIsNotFirstEnterMainActivity);
}
void GlobalDataCacheForDisk::setNotFirstEnterMainActivityMark(bool value) {
  UserDefaults::standardUserDefaults().setBool(value, kIsNotFirstEnterMainActivity);
}
bool GlobalDataCacheForDisk::isNotFirstEnterStarHomepageActivity() {
  return UserDefaults::standardUserDefaults().boolForKey(kIsNotFirstEnterStarHomepageActivity);
}
void GlobalDataCacheForDisk::setNotFirstEnterStarHomepageActivityMark(bool value) {
  UserDefaults::standardUserDefaults().setBool(value, kIsNotFirstEnterStarHomepageActivity);
}
