/*
 * Puts a login guide on a test screen and gives tests the steps to reach its login page, type, tap
 * and read the messages shown. The constructor prepares the storyboard and an empty root
 * controller, presentGuide() presents on that root, and presentLoginPage() builds on it by
 * switching the page through the guide's model.
 */
#include "LoginGuideFixture.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Account/LoginViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

LoginGuideFixture::LoginGuideFixture() {
  MainStoryboard::registerScreens();
  SocialKits::setAnalyticsKit(&analytics_);
  root_ = new ViewController;
  screen_.window().setRootViewController(root_);
  // Text fields take the focus only in the active window.
  QApplication::setActiveWindow(&screen_.window());
}

// Pending work runs after the root is removed but while the analytics kit is still set. The kit is
// then unregistered, as it points to a member of this object.
LoginGuideFixture::~LoginGuideFixture() {
  screen_.window().setRootViewController(nullptr);
  screen_.clock().runPending();
  SocialKits::setAnalyticsKit(nullptr);
}

LoginGuideViewController* LoginGuideFixture::presentGuide() {
  auto* guide = qobject_cast<LoginGuideViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("LoginGuideActivity")));
  if (!guide) return nullptr;
  root_->presentViewController(guide, true);
  advance(kPresentationMs);
  return guide;
}

// Null if the guide or its model is missing, so callers should check the result before using it.
LoginViewController* LoginGuideFixture::presentLoginPage() {
  LoginGuideViewController* shown = presentGuide();
  if (!shown || !shown->viewModel()) return nullptr;
  shown->viewModel()->setPageEnum(LoginGuidePageEnumLogin);
  advance(kPageSwitchMs);
  return shown->loginViewController();
}

// Null when nothing is presented or when the presented controller is of another type.
LoginGuideViewController* LoginGuideFixture::guide() const {
  return qobject_cast<LoginGuideViewController*>(root_->presentedViewController());
}

void LoginGuideFixture::type(TextField* field, const QString& text) {
  EXPECT_TRUE(field->becomeFirstResponder());
  QTest::keyClicks(field->editor(), text);
}

void LoginGuideFixture::tapCentre(QWidget* widget) { screen_.tap(widget, widget->rect().center()); }

QStringList LoginGuideFixture::toasts() {
  return shownToasts(&screen_.window());
}

QStringList LoginGuideFixture::errorHUDs() {
  QStringList texts;
  // Searches the window's whole tree; the mode and visibility tests leave out other HUDs and those
  // already hidden.
  for (ProgressHUD* hud : screen_.window().findChildren<ProgressHUD*>()) {
    if (hud->mode() == ProgressHUDModeCustomView && hud->isShowing()) texts << hud->labelText();
  }
  return texts;
}
