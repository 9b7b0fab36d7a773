/*
 * Drives the app's core without a window: launch runs both start-up parts in order, send waits for
 * a request to end, and quit and relaunch imitate the end of one process and the start of the
 * next. The singletons stay alive throughout, so relaunch makes them reload their state from the
 * device.
 */
#include "HeadlessCoreFixture.h"

#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Services/Startup/AppInit.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

#include <QCoreApplication>
#include <QMetaObject>

// Without a window, start-up's last part follows at once.
void HeadlessCoreFixture::launch() {
  AppInit::initAppWithStarId(QString::fromLatin1(kStarId));
  AppInit::finishAfterFirstFrame();
}

void HeadlessCoreFixture::relaunch() {
  CacheManageSingleton::sharedInstance().reloadFromDevice();
  LoginManager::sharedInstance().reloadFromDevice();
}

// A direct connection emits the signal within this call, so directly connected slots have finished
// when it returns.
void HeadlessCoreFixture::quit() {
  // What QCoreApplication::quit() announces before the event loop ends, without ending this one.
  QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
}

HeadlessCoreFixture::Answer HeadlessCoreFixture::send(std::shared_ptr<DeclaredObject> bean) {
  auto answer = std::make_shared<Answer>();
  auto ended = std::make_shared<bool>(false);
  // Taken before the bean is moved away, as the failure message still needs it.
  const QString className = bean->className();
  SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
      std::move(bean), nullptr, [answer](const std::shared_ptr<BaseModel>& respond) { answer->bean = respond; },
      [answer](const ErrorBean& error) { answer->error = error; }, [ended] { *ended = true; });
  EXPECT_TRUE(waitUntil([ended] { return *ended; })) << "no answer to " << className.toStdString();
  return *answer;
}

// Reaching the count is enough, so extra requests pass; a test that needs an exact number checks
// it afterwards.
bool HeadlessCoreFixture::waitForRequestsTo(const QString& path, size_t count) {
  return waitUntil([this, path, count] { return server().requestsTo(path).size() >= count; });
}
