#pragma once

#include <QString>
#include <QStringList>

// The app's folders under "Documents" and "Caches", their creation at start-up, and the size and
// clearing of the folders a user may clear. Every path follows the XDG folders as they are at the call.
class LocalCacheDataPathConstant {
 public:
  static QString documentsPath();
  static QString cachesPath();
  static QString tmpPath();

  static QString userDataCacheRootPath();
  static QString importantDataCachePath();
  static QString areaDatabaseCachePath();
  static QString thumbnailCachePath();
  static QString HDImageCachePath();
  static QString userIconTmpCachePath();
  static QString postsImageTmpCachePath();
  static QString postsAudioTmpCachePath();
  static QString postsImageSyncToThirdPartyPlatformTmpCachePath();
  static QString domainbeanCachePath();

  static void createLocalCacheDirectories();
  static QStringList directoriesCanBeClearByTheUser();
  static qint64 localCacheDataSize();
  static void clearLocalCache();
};
