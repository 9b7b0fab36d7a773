#include "CoreLib/Services/Startup/AppInit.h"

#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/HttpEngine/MKNetworkEngineSingletonForImageDownload.h"
#include "CoreLib/HttpEngine/MyCustomMKNetworkEngineForImageDownload.h"
#include "CoreLib/Services/Storage/ApolloDB.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForMemorySingleton.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "CoreLib/Services/Storage/SaveFileLeftovers.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/LoginSessionForServices.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "CoreLib/Utils/SimpleAreaQueryTools.h"
#include "Platform/Device/CurrentDevice.h"
#include "Platform/Device/ImageDownloadEngine.h"
#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/Runtime/LargePageHeap.h"
#include "Platform/Runtime/Log.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>

namespace {

OncePerProcess startUpOnce;
// Set by the start-up sequence, taken by the first frame: the steps that wait for it.
std::atomic<bool> stepsWaitForFirstFrame{false};

// The services live for the whole process, so the seams hold them without owning them.
template <class T>
std::shared_ptr<T> unowned(T& service) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &service);
}

// The folder that holds the app's Documents: the app's home on this platform.
QString applicationHomeDirectory() { return QFileInfo(LocalCacheDataPathConstant::documentsPath()).path(); }

QString bundleIdentifier() {
  const QString organization = QCoreApplication::organizationDomain().isEmpty()
                                   ? QCoreApplication::organizationName()
                                   : QCoreApplication::organizationDomain();
  return organization.isEmpty() ? QCoreApplication::applicationName()
                                : organization + QLatin1Char('.') + QCoreApplication::applicationName();
}

void runStartUpSequence(const QString& starId) {
  AppInit::printDeviceInfo();

  LocalCacheDataPathConstant::createLocalCacheDirectories();
  // Before anything writes: a write of this process would look like a leftover while it runs.
  SaveFileLeftovers::removeAppLeftovers();

  // Nothing reads the store while the first screen is made, and its decryption brings in the
  // crypto library: the file is opened once the first frame is up (finishAfterFirstFrame).
  ApolloDB::sharedManager();

  GlobalDataCacheForMemorySingleton::sharedInstance();

  // The list cache's first read of an archive is the first use of the archive folder, which is
  // wiped here when the app version changed; so every later reader finds the folder settled.
  ApplicationLifecycle::install();
  CacheManageSingleton& listCache = CacheManageSingleton::sharedInstance();
  listCache.initialize();
  ListAnchors::setProvider(unowned(listCache));

  // The status strip shows network activity while requests run.
  NetworkActivityIndicatorManager::sharedManager().setEnabled(true);

  // The engine caches pictures in the thumbnail folder, which exists by now; image views load
  // through it from here on.
  ImageDownloadEngine::setDefaultEngine(&MKNetworkEngineSingletonForImageDownload::sharedInstance(),
                                        MyCustomMKNetworkEngineForImageDownload::cacheDirectoryName());

  // Every valid answer passes the list cache's side effects before its caller hears of it.
  SimpleNetworkEngineSingleton::sharedInstance().setNetRespondBeanCache(unowned(listCache));

  // No screen of the first frame looks up areas: the database (SQLite, on a worker) opens after it too.
  SimpleAreaQueryTools::sharedInstance();
  stepsWaitForFirstFrame = true;

  // The login session reads the archived user record; from here on the engine's requests and the
  // background services see whoever it says is logged in. The sign-in state, made next, already
  // asks it for the user type.
  LoginManager& loginSession = LoginManager::sharedInstance();
  loginSession.initWithStarId(starId);
  EngineHelperSingleton::sharedInstance().setNetRequestSession(unowned(loginSession));
  LoginSessionForServices::setLoginSession(unowned(loginSession));

  SigninManage::sharedInstance();

  // The three timers are made in this one pass, so each first fires 60 seconds after launch.
  HeartbeatManage::sharedInstance().start();
  SubmitReportManage::sharedInstance().start();
  UserOnlineTimeReportManageSingleton::sharedInstance();
}

}  // namespace

void AppInit::initAppWithStarId(const QString& starId) {
  startUpOnce.run([&starId] { runStartUpSequence(starId); });
}

void AppInit::finishAfterFirstFrame() {
  if (!stepsWaitForFirstFrame.exchange(false)) return;
  ApolloDB::sharedManager().startSessionWithPasscode(QString::fromLatin1(ApolloDB::kStorePasscode));
  SimpleAreaQueryTools::sharedInstance().initialize();
  CacheManageSingleton::sharedInstance().readRestOfStarPostsList();
  // The list cache was the reason for the heap's reserve on large pages; from here on what screens
  // and workers free goes back to the system.
  LargePageHeap::endReserve();
}

AppInit::ScopedNotStarted::ScopedNotStarted()
    : notYetRun_(startUpOnce), stepsWaited_(stepsWaitForFirstFrame.exchange(false)) {}

AppInit::ScopedNotStarted::~ScopedNotStarted() { stepsWaitForFirstFrame = stepsWaited_; }

void AppInit::printDeviceInfo() {
  const QString blank = QStringLiteral("    ");
  const QString rule = QString(116, QLatin1Char('-'));
  const QStringList lines = {
      blank,
      rule,
      blank,
      QStringLiteral("设备信息:"),
      blank,
      QStringLiteral("当前app所在路径        = \n\n%1\n\n").arg(applicationHomeDirectory()),
      QStringLiteral("device.name          = %1").arg(CurrentDevice::name()),
      QStringLiteral("device.model         = %1").arg(CurrentDevice::model()),
      QStringLiteral("device.localizedModel= %1").arg(CurrentDevice::localizedModel()),
      QStringLiteral("device.systemName    = %1").arg(CurrentDevice::systemName()),
      QStringLiteral("device.systemVersion = %1").arg(CurrentDevice::systemVersion()),
      blank,
      blank,
      QStringLiteral("App信息:"),
      blank,
      QStringLiteral("infoDictionary.CFBundleIdentifier            = %1").arg(bundleIdentifier()),
      // The version of the information dictionary's own format, which has always been 6.0.
      QStringLiteral("infoDictionary.CFBundleInfoDictionaryVersion = 6.0"),
      QStringLiteral("infoDictionary.CFBundleName                  = %1").arg(QCoreApplication::applicationName()),
      QStringLiteral("infoDictionary.CFBundleShortVersionString    = %1").arg(ProjectHelper::appVersion()),
      QStringLiteral("infoDictionary.CFBundleVersion               = %1").arg(ProjectHelper::appBuild()),
      blank,
      rule,
      blank,
  };
  for (const QString& line : lines) Log::line(line);
}
