#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

#include "Platform/Runtime/OncePerProcess.h"

// The archive folder ("ImportantDataCache": one file per key), the flags kept in the user defaults,
// and the wipe of the archive folder when the app version changes.
//
// The typed readers and writers of each archived object (the user record, the cached lists, the
// sign-in record) sit beside the classes that own those objects and go through readArchive and
// writeArchive below, so this file stays free of model headers.
class GlobalDataCacheForDisk {
 public:
  static QString cacheDirectoryPath();

  // Removes the whole archive folder unless the marker file of the current app version is there,
  // then leaves an empty folder holding only that marker. Runs by itself once per process before
  // the first archive is read or written; callable again (tests, a version change at run time).
  static void newVersionUpgradeHandle();

  // For its lifetime the version counts as unchecked, so the next archive read or write checks it as
  // the first one of a new process does; afterwards it counts as before (tests of start-up).
  class ScopedVersionUnchecked {
   public:
    ScopedVersionUnchecked();

   private:
    OncePerProcess::ScopedNotYetRun notYetRun_;
  };

  // Writes the bytes as the file `fileName` of `folder`, replacing it atomically: a failed write
  // keeps the old file. No bytes (nullopt) deletes the file. Empty names do nothing.
  static void writeArchive(const std::optional<QByteArray>& bytes, const QString& fileName,
                           const QString& folder = cacheDirectoryPath());
  // The file's bytes, or nullopt when a name is empty or the file is missing or unreadable.
  static std::optional<QByteArray> readArchive(const QString& fileName,
                                               const QString& folder = cacheDirectoryPath());
  // Hands the file's bytes to `read` without copying them (they are valid during the call only);
  // false, with no call, when a name is empty or the file is missing or unreadable.
  static bool readArchiveInPlace(const QString& fileName, const std::function<void(QByteArrayView)>& read,
                                 const QString& folder = cacheDirectoryPath());

  static bool isFirstStartApp();
  static void setFirstStartAppMark(bool value);
  static bool isShowedUserUpgradeDialog();
  static void setShowedUserUpgradeDialogMark(bool value);
  static qint64 userOnlineTimeReportPoint();
  static void setUserOnlineTimeReportPoint(qint64 value);
  static bool isNotFirstEnterMainActivity();
  static void setNotFirstEnterMainActivityMark(bool value);
  static bool isNotFirstEnterStarHomepageActivity();
  static void setNotFirstEnterStarHomepageActivityMark(bool value);

 private:
  static void ensureVersionChecked();
};
