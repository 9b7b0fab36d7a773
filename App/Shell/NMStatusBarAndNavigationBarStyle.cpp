/*
 * Styles a registered navigation bar and manages the strip laid over its top. The bar has to be
 * registered first: without one, the full style logs a message and stops, and setStatusBar()
 * returns silently.
 */
#include "App/Shell/NMStatusBarAndNavigationBarStyle.h"

#include "CoreLib/Utils/HexConvert.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/View.h"

const char* const NMStatusBarAndNavigationBarStyle::kBarColor = "#52BFFF";
const char* const NMStatusBarAndNavigationBarStyle::kBarBackgroundImage = "navigation_bar_bg.png";

void NMStatusBarAndNavigationBarStyle::setStatusBarAndNavigationBarCustomStyle() {
  if (!navigationBar_) {
    Log::line(QStringLiteral("设置自定义状态栏失败,navigationBar属性为空"));
    return;
  }
  navigationBar_->setBarTintColor(HexConvert::colorFromHexString(QLatin1String(kBarColor)));
  navigationBar_->setShadowImage(QPixmap());
  navigationBar_->setBackgroundImage(Image::imageNamed(QLatin1String(kBarBackgroundImage)));
  setStatusBar();
}

void NMStatusBarAndNavigationBarStyle::setStatusBar() {
  if (!navigationBar_) return;
  // Our bar spans the status area itself, so the strip lies over the bar's top rather than above it.
  const DeviceProfile profile = DeviceProfile::current();
  // The strip is measured once, when it is made; later calls attach the same widget again.
  if (!statusBarView_) {
    statusBarView_ = new QWidget;
    statusBarView_->setGeometry(0, 0, profile.screenWidth(), profile.statusBarHeight());
    View::setBackgroundColor(statusBarView_, HexConvert::colorFromHexString(QLatin1String(kBarColor)));
  }
  // Qt hides a widget when its parent changes, so show() has to follow; raise() puts the strip
  // above the bar's other children.
  statusBarView_->setParent(navigationBar_);
  statusBarView_->show();
  statusBarView_->raise();
}

void NMStatusBarAndNavigationBarStyle::resetStatusBarAndNavigationBarStyle() {
  // Deleting a null pointer does nothing, so a repeated reset is harmless.
  delete statusBarView_.data();
  statusBarView_ = nullptr;
}
