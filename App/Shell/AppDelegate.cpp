#include "App/Shell/AppDelegate.h"

#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UMOAuthController.h"
#include "CoreLib/Services/AppInit.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Social/IShareKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/Window.h"

#include <QEvent>

AppDelegate::AppDelegate(QObject* parent) : QObject(parent), startupInitialiser_(&AppInit::initAppWithStarId) {}

void AppDelegate::setWindow(Window* window) {
  if (window_) window_->removeEventFilter(this);
  window_ = window;
  inBackground_ = false;
  if (window) window->installEventFilter(this);
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(const QVariantMap&) {
  if (window_) window_->setStatusBarHidden(false);
  UMOAuthController::registUMSSOHandle();
  if (startupInitialiser_) startupInitialiser_(AppLayerConstant::STAR_ID_OF_MXY());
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

bool AppDelegate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.data()) {
    // The app is in the background while its window is hidden or minimised.
    const bool hidden = window_->isHidden() || (window_->windowState() & Qt::WindowMinimized);
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide || type == QEvent::Show || type == QEvent::WindowStateChange) {
      if (hidden) {
        inBackground_ = true;
      } else if (inBackground_) {
        inBackground_ = false;
        applicationWillEnterForeground();
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
