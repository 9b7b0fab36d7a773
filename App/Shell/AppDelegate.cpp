#include "App/Shell/AppDelegate.h"

#include "App/Share/SinaWeiboShareChannel.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UMOAuthController.h"
#include "CoreLib/Services/Startup/AppInit.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "Platform/Runtime/LargePageHeap.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Social/IShareKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/FirstFrame.h"
#include "Platform/UI/ScreenLeftHeapRelease.h"
#include "Platform/UI/Window.h"

namespace {
// Main thread only, like every screen that asks for it.
AppDelegate* sharedDelegateInstance = nullptr;
}  // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent), startupInitialiser_(&AppInit::initAppWithStarId) {
  NotificationCenter::defaultCenter().addObserver(this, ApplicationLifecycle::UIApplicationWillEnterForegroundNotification,
                                                  nullptr, [this](const Notification&) { applicationWillEnterForeground(); });
  sharedDelegateInstance = this;
}

AppDelegate::~AppDelegate() {
  if (sharedDelegateInstance == this) sharedDelegateInstance = nullptr;
}

AppDelegate* AppDelegate::sharedDelegate() { return sharedDelegateInstance; }

void AppDelegate::setWindow(Window* window) { window_ = window; }

bool AppDelegate::applicationDidFinishLaunchingWithOptions(const QVariantMap&) {
  if (window_) window_->setStatusBarHidden(false);
  UMOAuthController::registUMSSOHandle();
  // Weibo is the one service this platform can post to: through our own Weibo client.
  SocialKits::setShareChannel(SharePlatformTypeSina, &SinaWeiboShareChannel::sharedChannel());
  if (startupInitialiser_) startupInitialiser_(AppLayerConstant::STAR_ID_OF_MXY());
  // What start-up leaves until the person sees the first screen.
  if (window_)
    FirstFrame::afterDrawn(window_, [] {
      AppInit::finishAfterFirstFrame();
      // The heap's reserve ended with it; from here on a screen that leaves gives back what it
      // freed. A process left at glibc's defaults (a benchmark's reference) keeps glibc's heap.
      if (LargePageHeap::isSetUp()) ScreenLeftHeapRelease::shared().setEnabled(true);
    });
  return true;
}

bool AppDelegate::applicationOpenURL(const QUrl& url, const QString&, const QVariant&) {
  return SocialKits::shareKit().handleOpenURL(url);
}

void AppDelegate::applicationWillEnterForeground() {
  Log::line(QStringLiteral("applicationWillEnterForeground"));
  NotificationCenter::defaultCenter().postNotification(QStringLiteral("APPLICATION_WILL_ENTER_FOREGROUND_NOTIFICATION"));
}

unsigned AppDelegate::supportedInterfaceOrientationsForWindow(Window*) const {
  return allowRotation_ ? InterfaceOrientationMaskAllButUpsideDown : InterfaceOrientationMaskPortrait;
}
