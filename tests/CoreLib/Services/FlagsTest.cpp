#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "Platform/Runtime/UserDefaults.h"
#include "support/ScopedUserDefaults/ScopedUserDefaults.h"

#include <gtest/gtest.h>

#include <QSettings>

TEST(UserDefaultsFlags, MissingKeysReadAsFalseOrZeroAndWritesReachTheDiskAtOnce) {
  // The flags go back as found, and the marks are read from them as in a new process.
  ScopedUserDefaults defaults;
  ScopedFreshSingleton<FirstMarkManage> marks;
  EXPECT_FALSE(GlobalDataCacheForDisk::isFirstStartApp());
  EXPECT_EQ(GlobalDataCacheForDisk::userOnlineTimeReportPoint(), 0);

  GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(29);
  FirstMarkManage::sharedInstance().setNotFirstEnterMainActivity(true);

  // A second reader of the same file (another process, in effect) sees the values already.
  QSettings onDisk(UserDefaults::standardUserDefaults().filePath(), QSettings::IniFormat);
  EXPECT_EQ(onDisk.value("UserOnlineTimeReportPoint").toLongLong(), 29);
  EXPECT_TRUE(onDisk.value("IsNotFirstEnterMainActivity").toBool());
  EXPECT_FALSE(onDisk.contains("IsNotFirstEnterStarHomepageActivity"));
  EXPECT_TRUE(GlobalDataCacheForDisk::isNotFirstEnterMainActivity());
  EXPECT_FALSE(FirstMarkManage::sharedInstance().isNotFirstEnterStarHomepageActivity());
}
