#pragma once

#include <QString>
#include <QStringList>

// New, empty app folders (data, cache and config) while it lives, as on a device the app never ran
// on; then whatever was written there goes and the folders found before come back. The user
// defaults read the folder in place from the moment it is (the process's settings hold a copy of
// the file that is read again only when it is synced).
class ScopedFreshAppFolders {
 public:
  ScopedFreshAppFolders();
  ~ScopedFreshAppFolders();
  ScopedFreshAppFolders(const ScopedFreshAppFolders&) = delete;
  ScopedFreshAppFolders& operator=(const ScopedFreshAppFolders&) = delete;

 private:
  const QStringList folders_;
};
