/*
 * Builds the app's folder paths and works on those folders as groups. Two roots, documentsPath()
 * and cachesPath(), are derived from the platform's standard locations, and the macros below
 * generate one getter for each folder under them. createLocalCacheDirectories() makes all of these
 * folders, while localCacheDataSize() and clearLocalCache() both take their list from
 * directoriesCanBeClearByTheUser(), so the size shown covers the same folders that get cleared.
 */
#include "LocalCacheDataPathConstant.h"

#include "CoreLib/Services/Storage/SimpleFolderTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// "<XDG folder>/<app name>", the desktop stand-in for the phone's per-app sandbox folders.
QString appFolderUnder(QStandardPaths::StandardLocation location) {
  // The generic locations carry no application name, so it is appended below. A data location of
  // "/home/u/.local/share" and an unset name give "/home/u/.local/share/starfan".
  const QString base = QStandardPaths::writableLocation(location);
  const QString app = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("starfan")
                                                                    : QCoreApplication::applicationName();
  return QDir::cleanPath(base + QLatin1Char('/') + app);
}

}  // namespace

// Each answer reads the environment anew, so a folder moved during the run (a test's own home) is
// never answered from an earlier reading.
QString LocalCacheDataPathConstant::documentsPath() {
  return appFolderUnder(QStandardPaths::GenericDataLocation) + QStringLiteral("/Documents");
}

QString LocalCacheDataPathConstant::cachesPath() { return appFolderUnder(QStandardPaths::GenericCacheLocation); }

// The system's shared temporary folder, with no subfolder for the app, unlike the two roots above.
QString LocalCacheDataPathConstant::tmpPath() { return QDir::tempPath(); }

// `name` has to be a string literal, since it is joined to "/" at compile time.
#define DOCUMENTS_FOLDER(getter, name)                                           \
  QString LocalCacheDataPathConstant::getter() {                                 \
    return documentsPath() + QStringLiteral("/" name);                           \
  }
#define CACHES_FOLDER(getter, name)                                              \
  QString LocalCacheDataPathConstant::getter() {                                 \
    return cachesPath() + QStringLiteral("/" name);                              \
  }

// This line becomes userDataCacheRootPath(), returning documentsPath() + "/UserData". Renaming a
// folder here makes the app look in a new place, and files under the old name are not moved.
DOCUMENTS_FOLDER(userDataCacheRootPath, "UserData")
DOCUMENTS_FOLDER(importantDataCachePath, "ImportantDataCache")
CACHES_FOLDER(areaDatabaseCachePath, "AreaDatabase")
CACHES_FOLDER(thumbnailCachePath, "ThumbnailCachePath")
CACHES_FOLDER(HDImageCachePath, "HDImageCachePath")
CACHES_FOLDER(userIconTmpCachePath, "UserIconTmpCachePath")
CACHES_FOLDER(postsImageTmpCachePath, "PostsImageTmpCachePath")
CACHES_FOLDER(postsAudioTmpCachePath, "PostsAudioTmpCachePath")
CACHES_FOLDER(postsImageSyncToThirdPartyPlatformTmpCachePath, "PostsImageSyncToThirdPartyPlatformTmpCachePath")
CACHES_FOLDER(domainbeanCachePath, "DomainBeanCache")

#undef DOCUMENTS_FOLDER
#undef CACHES_FOLDER

void LocalCacheDataPathConstant::createLocalCacheDirectories() {
  const QStringList inOrder = {thumbnailCachePath(),     importantDataCachePath(),
                               domainbeanCachePath(),    areaDatabaseCachePath(),
                               userDataCacheRootPath(),  HDImageCachePath(),
                               userIconTmpCachePath(),   postsImageTmpCachePath(),
                               postsAudioTmpCachePath(), postsImageSyncToThirdPartyPlatformTmpCachePath()};
  // mkpath() creates missing parents as well and succeeds on a folder that already exists, so
  // running this on each start is harmless.
  for (const QString& folder : inOrder) QDir().mkpath(folder);  // failures are ignored
}

// Leaves out three of the folders created above: the user data and the archives under Documents,
// and the area database, which isn't clearable although it lies under Caches. A folder added here
// is both counted and cleared.
QStringList LocalCacheDataPathConstant::directoriesCanBeClearByTheUser() {
  return {thumbnailCachePath(),     domainbeanCachePath(),    HDImageCachePath(),
          userIconTmpCachePath(),   postsImageTmpCachePath(), postsAudioTmpCachePath(),
          postsImageSyncToThirdPartyPlatformTmpCachePath()};
}

qint64 LocalCacheDataPathConstant::localCacheDataSize() {
  qint64 total = 0;
  for (const QString& folder : directoriesCanBeClearByTheUser()) total += SimpleFolderTools::folderSizeAtPath3(folder);
  return total;
}

void LocalCacheDataPathConstant::clearLocalCache() {
  for (const QString& folder : directoriesCanBeClearByTheUser())
    SimpleFolderTools::deleteFolderAtPath(folder, false);
}
