#include "App/Shell/UserPermissions.h"

#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

void UserPermissions::authenticateUsersAndJumpToViewFromParentViewController(ViewController* parent,
                                                                              std::function<void()>) {
  if (!parent) return;
  ViewController* guide =
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("LoginGuideActivity"));
  if (!guide) return;
  parent->presentViewController(guide, true);
  // A refused presentation leaves the guide with nobody to own it.
  if (!guide->presentingViewController()) delete guide;
}
