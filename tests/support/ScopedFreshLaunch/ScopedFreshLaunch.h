#pragma once

#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScopedFreshAppFolders/ScopedFreshAppFolders.h"
#include "support/ShareWeiboTestAccess/ShareWeiboTestAccess.h"

#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "CoreLib/Services/Startup/AppInit.h"
#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForMemorySingleton.h"
#include "CoreLib/Utils/SimpleAreaQueryTools.h"
#include "Platform/Runtime/Singleton.h"

#include <QString>

class QNetworkAccessManager;

// While it lives, the app launches as the first launch of a new process on a device it never ran
// on: empty app folders, start-up not yet run, the archive folder's version unchecked, new
// instances of the services start-up makes (the list cache, the login session, the store, the
// background queues and the flags they keep), made when first asked for, and nobody signed on to
// Weibo. Going away it stops what those services still have under way, lets the screens that were
// to be deleted go, and puts the process back as it found it: the engine's seams, what start-up
// sets below the app (the activity indicator, the image views' engine), the Weibo sign-on, the
// services and the folders of before.
class ScopedFreshLaunch {
 public:
  ScopedFreshLaunch();
  ~ScopedFreshLaunch();
  ScopedFreshLaunch(const ScopedFreshLaunch&) = delete;
  ScopedFreshLaunch& operator=(const ScopedFreshLaunch&) = delete;

 private:
  ScopedFreshAppFolders folders_;
  AppInit::ScopedNotStarted notStarted_;
  GlobalDataCacheForDisk::ScopedVersionUnchecked versionUnchecked_;
  ScopedFreshSingleton<ApolloDB> store_;
  ScopedFreshSingleton<GlobalDataCacheForMemorySingleton> memoryFlags_;
  ScopedFreshSingleton<FirstMarkManage> firstMarks_;
  ScopedFreshSingleton<CacheManageSingleton> listCache_;
  ScopedFreshSingleton<SimpleAreaQueryTools> areas_;
  ScopedFreshSingleton<LoginManager> loginSession_;
  ScopedFreshSingleton<SigninManage> signin_;
  ScopedFreshSingleton<HeartbeatManage> heartbeat_;
  ScopedFreshSingleton<SubmitReportManage> reports_;
  ScopedFreshSingleton<UserOnlineTimeReportManageSingleton> onlineTime_;
  // Put back before the services start-up wired into them go.
  ScopedEngineSeams seams_;
  const bool activityIndicatorWasEnabled_;
  QNetworkAccessManager* const imageEngine_;
  const QString imageCacheFolder_;
  const ShareWeiboTestAccess::SignOn weiboSignOnFound_;
};
