#include "ScopedFreshLaunch.h"

#include "App/Share/ShareWeibo.h"
#include "Platform/Device/ImageDownloadEngine.h"
#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/Runtime/GlobalQueue.h"

#include <QCoreApplication>
#include <QEvent>

ScopedFreshLaunch::ScopedFreshLaunch()
    : activityIndicatorWasEnabled_(NetworkActivityIndicatorManager::sharedManager().isEnabled()),
      imageEngine_(ImageDownloadEngine::defaultEngine()),
      imageCacheFolder_(ImageDownloadEngine::diskCacheFolder()),
      weiboSignOnFound_(ShareWeiboTestAccess::signOn(ShareWeibo::sharedInstance())) {
  ShareWeiboTestAccess::forgetSignOn(ShareWeibo::sharedInstance());
}

ScopedFreshLaunch::~ScopedFreshLaunch() {
  // A heartbeat under way would answer into the service after it has gone.
  HeartbeatManage::sharedInstance().stop();
  // What was handed to deleteLater meanwhile (screens among it) goes while the services it may
  // reach are still there.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ShareWeiboTestAccess::setSignOn(ShareWeibo::sharedInstance(), weiboSignOnFound_);
  NetworkActivityIndicatorManager::sharedManager().setEnabled(activityIndicatorWasEnabled_);
  ImageDownloadEngine::setDefaultEngine(imageEngine_, imageCacheFolder_);
  // The area database opens on a worker, which must be done before its service goes.
  GlobalQueue::waitForIdle();
}
