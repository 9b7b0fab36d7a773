#include "ScopedFreshAppFolders.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "Platform/Runtime/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString appFolderAside(const QString& folder) { return folder + QStringLiteral(".before-launch"); }

// The settings of one process share one copy of each file, which a sync reads again when the file
// changed: the user defaults then see the folder now in place, not the one moved away.
void rereadUserDefaultsFile() { QSettings(UserDefaults::standardUserDefaults().filePath(), QSettings::IniFormat).sync(); }

}  // namespace

ScopedFreshAppFolders::ScopedFreshAppFolders()
    : folders_{QFileInfo(LocalCacheDataPathConstant::documentsPath()).path(), LocalCacheDataPathConstant::cachesPath(),
               QFileInfo(UserDefaults::standardUserDefaults().filePath()).path()} {
  for (const QString& folder : folders_) {
    QDir(appFolderAside(folder)).removeRecursively();
    if (QFileInfo::exists(folder)) {
      EXPECT_TRUE(QDir().rename(folder, appFolderAside(folder))) << folder.toStdString();
    }
  }
  rereadUserDefaultsFile();
}

ScopedFreshAppFolders::~ScopedFreshAppFolders() {
  for (const QString& folder : folders_) {
    QDir(folder).removeRecursively();
    if (QFileInfo::exists(appFolderAside(folder))) {
      EXPECT_TRUE(QDir().rename(appFolderAside(folder), folder)) << folder.toStdString();
    }
  }
  rereadUserDefaultsFile();
}
