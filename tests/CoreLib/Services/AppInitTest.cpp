#include "CoreLib/Services/Startup/AppInit.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/HttpEngine/MKNetworkEngineSingletonForImageDownload.h"
#include "CoreLib/HttpEngine/MyCustomMKNetworkEngineForImageDownload.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "CoreLib/Utils/SimpleAreaQueryTools.h"
#include "Platform/Device/CurrentDevice.h"
#include "Platform/Device/ImageDownloadEngine.h"
#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/LargePageHeap.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/UserDefaults.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/FreedHeapTop/FreedHeapTop.h"
#include "support/ScopedFreshLaunch/ScopedFreshLaunch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <malloc.h>

namespace {

QStringList capturedLog(const std::function<void()>& action) {
  QStringList lines;
  const Log::Sink previous = Log::setSink([&lines](const QString& line) { lines << line; });
  action();
  Log::setSink(previous);
  return lines;
}

// Each test launches a new process, in effect (ScopedFreshLaunch): fresh app folders, start-up not yet
// run and the archive folder's version unchecked, and new instances of the services start-up makes
// and starts. Afterwards the process is as the test found it.
class AppInitTest : public ::testing::Test {
 private:
  ScopedFreshLaunch launch_;
};

}  // namespace

TEST_F(AppInitTest, DeviceLogHasItsTwentyThreeLinesInOrder) {
  const QString rule(116, '-');
  const QString home = qEnvironmentVariable("XDG_DATA_HOME") + "/starfan";
  const QStringList expected = {
      "    ",
      rule,
      "    ",
      "设备信息:",
      "    ",
      "当前app所在路径        = \n\n" + home + "\n\n",
      "device.name          = " + CurrentDevice::name(),
      "device.model         = iPhone",
      "device.localizedModel= iPhone",
      "device.systemName    = " + CurrentDevice::systemName(),
      "device.systemVersion = " + CurrentDevice::systemVersion(),
      "    ",
      "    ",
      "App信息:",
      "    ",
      "infoDictionary.CFBundleIdentifier            = brimvale.starfan",
      "infoDictionary.CFBundleInfoDictionaryVersion = 6.0",
      "infoDictionary.CFBundleName                  = starfan",
      "infoDictionary.CFBundleShortVersionString    = " + ProjectHelper::appVersion(),
      "infoDictionary.CFBundleVersion               = " + ProjectHelper::appBuild(),
      "    ",
      rule,
      "    ",
  };
  EXPECT_EQ(capturedLog(&AppInit::printDeviceInfo), expected);
}

TEST_F(AppInitTest, FirstLaunchMakesTheFoldersTheStoreAndTheArchiveMarkerOnce) {
  ScopedVirtualScheduler clock(QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
  const QStringList firstRun = capturedLog([] { AppInit::initAppWithStarId("star-1"); });
  const QStringList deviceLog = capturedLog(&AppInit::printDeviceInfo);
  ASSERT_GE(firstRun.size(), deviceLog.size());
  EXPECT_EQ(firstRun.mid(0, deviceLog.size()), deviceLog);

  for (const QString& folder : LocalCacheDataPathConstant::directoriesCanBeClearByTheUser() +
                                   QStringList{LocalCacheDataPathConstant::importantDataCachePath(),
                                               LocalCacheDataPathConstant::areaDatabaseCachePath()})
    EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
  // The archive folder is emptied again and marked with the current version before anything reads it.
  EXPECT_EQ(QDir(GlobalDataCacheForDisk::cacheDirectoryPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{ProjectHelper::appVersion()});
  // The store is made once the first frame is up.
  EXPECT_FALSE(QFile::exists(ApolloDB::filePath()));
  AppInit::finishAfterFirstFrame();
  EXPECT_TRUE(QFile::exists(ApolloDB::filePath()));
  EXPECT_TRUE(NetworkActivityIndicatorManager::sharedManager().isEnabled());
  // Image views load through the image download engine, into the thumbnail folder.
  EXPECT_EQ(ImageDownloadEngine::defaultEngine(), &MKNetworkEngineSingletonForImageDownload::sharedInstance());
  EXPECT_EQ(ImageDownloadEngine::diskCacheFolder(), LocalCacheDataPathConstant::thumbnailCachePath());
  GlobalQueue::waitForIdle();
  clock.runPending();
  EXPECT_TRUE(SimpleAreaQueryTools::sharedInstance().isInitSuccessed());
  EXPECT_FALSE(SimpleAreaQueryTools::sharedInstance().provinces().isEmpty());

  // A second call, even with another id, does nothing.
  EXPECT_TRUE(capturedLog([] { AppInit::initAppWithStarId("star-2"); }).isEmpty());
  EXPECT_EQ(LoginManager::sharedInstance().starId(), "star-1");
}

TEST_F(AppInitTest, AfterAnUpdateTheLoginSessionAndListCacheStartEmpty) {
  ScopedVirtualScheduler clock(QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
  // What the previous version left: its marker, a logged-in user and a cached news list.
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId("fan-1");
  auto news = std::make_shared<PostsListNetRespondBean>();
  auto posts = std::make_shared<Posts>();
  posts->setPostsId("n1");
  news->setList({posts});
  const QString folder = LocalCacheDataPathConstant::importantDataCachePath();
  QDir().mkpath(folder);
  const QList<std::pair<QString, QByteArray>> files = {{"0.9.0", {}},
                                                       {"LatestLoginNetRespondBean", ModelArchive::archivedData(user)},
                                                       {"NewsPostsList", ModelArchive::archivedData(news)}};
  for (const auto& [name, bytes] : files) {
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  AppInit::initAppWithStarId("star-1");

  EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
  EXPECT_EQ(LoginManager::sharedInstance().starId(), "star-1");
  const auto cachedNews = CacheManageSingleton::sharedInstance().newsPostsList();
  EXPECT_TRUE(!cachedNews || cachedNews->list().isEmpty());
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{ProjectHelper::appVersion()});
}

TEST_F(AppInitTest, StartUpRemovesTheUnfinishedWritesOfItsOwnFilesOnly) {
  ScopedVirtualScheduler clock(QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
  const QString documents = LocalCacheDataPathConstant::documentsPath();
  const QString archives = GlobalDataCacheForDisk::cacheDirectoryPath();
  const QString config = QFileInfo(UserDefaults::standardUserDefaults().filePath()).path();
  const QString pictures = MyCustomMKNetworkEngineForImageDownload::cacheDirectoryName();
  const QString prepared = LocalCacheDataPathConstant::postsImageTmpCachePath();
  const QString md5(32, u'a');
  const std::pair<QString, bool> files[] = {  // path, whether start-up keeps it
      {documents + "/Cookies.AbCdEf", false},
      {documents + "/Cookies.zzzzzz", false},
      {documents + "/data.apdb.QwErTy", false},
      {archives + "/" + ProjectHelper::appVersion(), true},
      {archives + "/MessageList", true},
      {archives + "/MessageList.kLmNoP", false},
      {archives + "/Signin.aBcDeF", false},  // the target itself may be gone
      {config + "/userdefaults.ini.XyZabc", false},
      {config + "/userdefaults.ini.lock", false},  // empty: killed before it named its owner
      {config + "/userdefaults.ini.lock.rmlock", false},
      {config + "/userdefaults.ini.lock.rmlock.rmlock", false},
      {config + "/userdefaults.ini.lockx", true},
      {LocalCacheDataPathConstant::areaDatabaseCachePath() + "/area.sqlite.AAAAAA", false},
      {pictures + "/" + md5, true},
      {pictures + "/" + md5 + ".HgFeDc", false},
      {prepared + "/" + md5 + ".jpg.mNbVcX", false},
      // Look-alikes: not six letters, not one of our names, or beside a file we never write.
      {documents + "/Cookies.AbCdE", true},
      {documents + "/Cookies.AbCdEfG", true},
      {documents + "/Cookies.Ab1dEf", true},
      {documents + "/Cookies.AbCdEf.bak", true},
      {documents + "/record.mp3.AbCdEf", true},
      {documents + "/notes.AbCdEf", true},
      {documents + "/.AbCdEf", true},
      {config + "/other.ini.AbCdEf", true},
      {pictures + "/photo.HgFeDc", true},
      {prepared + "/" + md5 + ".png.mNbVcX", true},
  };
  for (const auto& [path, kept] : files) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  }
  // A folder that looks like a leftover is no file of ours either.
  QDir().mkpath(documents + "/Cookies.FoLdEr");

  AppInit::initAppWithStarId("star-1");

  for (const auto& [path, kept] : files) EXPECT_EQ(QFile::exists(path), kept) << path.toStdString();
  EXPECT_TRUE(QDir(documents + "/Cookies.FoLdEr").exists());
}

TEST_F(AppInitTest, TheSessionIsRestoredBeforeTheFirstFrameAndTheStoreAndAreasOpenOnceAfterIt) {
  ScopedVirtualScheduler clock(QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
  // What this version left: its marker, a logged-in user and a value in the encrypted store.
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId("fan-1");
  const QString folder = LocalCacheDataPathConstant::importantDataCachePath();
  QDir().mkpath(folder);
  for (const auto& [name, bytes] : QList<std::pair<QString, QByteArray>>{
           {ProjectHelper::appVersion(), {}}, {"LatestLoginNetRespondBean", ModelArchive::archivedData(user)}}) {
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  ApolloDB& store = ApolloDB::sharedManager();
  ASSERT_TRUE(store.startSessionWithPasscode(QString::fromLatin1(ApolloDB::kStorePasscode)));
  store.setObject(QStringLiteral("kept"), QStringLiteral("left"));
  store.setDbData({});

  AppInit::initAppWithStarId("star-1");

  ASSERT_TRUE(LoginManager::sharedInstance().isHasLoginUser());
  EXPECT_EQ(LoginManager::sharedInstance().latestLoginNetRespondBean()->userId(), "fan-1");
  const auto requestUser = EngineHelperSingleton::sharedInstance().netRequestSession()->latestLoginUser();
  ASSERT_TRUE(requestUser.has_value());
  EXPECT_EQ(requestUser->userId, "fan-1");
  EXPECT_TRUE(store.objectForKey(QStringLiteral("left")).isUndefined()) << "the store was read before the first frame";
  GlobalQueue::waitForIdle();
  clock.runPending();
  EXPECT_FALSE(SimpleAreaQueryTools::sharedInstance().isInitSuccessed()) << "the areas opened before the first frame";

  AppInit::finishAfterFirstFrame();
  EXPECT_EQ(store.objectForKey(QStringLiteral("left")), QJsonValue(QStringLiteral("kept")));
  GlobalQueue::waitForIdle();
  clock.runPending();
  EXPECT_TRUE(SimpleAreaQueryTools::sharedInstance().isInitSuccessed());
  // Only once: a later frame reads nothing again.
  store.setObject(QStringLiteral("changed"), QStringLiteral("left"));
  store.setDbData({});
  AppInit::finishAfterFirstFrame();
  EXPECT_TRUE(store.objectForKey(QStringLiteral("left")).isUndefined());
}

// The heap's reserve on large pages is for the list cache: it holds until the first frame has read
// the rest of the cache, and then its free part goes back to the system (the largest free block at
// the main heap's top, mallinfo2's keepcost, is what the heap keeps).
TEST_F(AppInitTest, TheHeapKeepsItsReserveUntilTheFirstFrameHasReadTheListCache) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator has no reserve";
#else
  ScopedVirtualScheduler clock(QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
  // As the client's main starts.
  LargePageHeap::adviseHeap();
  // Start-up's small blocks, used and freed again within the reserve.
  constexpr std::size_t kUsed = std::size_t(32) << 20;
  AppInit::initAppWithStarId("star-1");
  residentGrowthOverAFreedHeapTop(kUsed);
  EXPECT_GE(mallinfo2().keepcost, LargePageHeap::kReservedBytes / 2) << "the reserve ended before the first frame";

  AppInit::finishAfterFirstFrame();
  EXPECT_LT(mallinfo2().keepcost, kUsed / 4) << "the reserve outlived the first frame";
  GlobalQueue::waitForIdle();
  clock.runPending();
#endif
}
