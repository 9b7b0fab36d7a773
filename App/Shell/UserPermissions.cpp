/*
 * Sorts a request for a logged-in action by user type: run the action, push profile completion or
 * present the login guide. The action runs only inside the call. What follows a login is wired up
 * in presentLoginGuide, whose blocks hold the presenting screen and this gate through QPointers,
 * so either may be gone when the guide answers.
 */
#include "App/Shell/UserPermissions.h"

#include "App/Account/LoginGuideViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

namespace {
// Profile completion, pushed on the parent's navigation controller.
void pushProfileCompletion(ViewController* parent) {
  NavigationController* navigation = parent ? parent->navigationController() : nullptr;
  if (!navigation) {
    Log::line(QStringLiteral("Profile completion needs a screen in a navigation controller"));
    return;
  }
  ViewController* modify = MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("MineModifyActivity"));
  if (modify) navigation->pushViewController(modify, true);
}

void runLoginSuccess(const QPointer<UserPermissions>& gate) {
  // A gate that was a local variable of its caller is gone by the time the guide answers, and the
  // login then ends without a follow-up.
  if (!gate) return;
  // Read at login time, so a block set after the authenticate call still counts. The local copy
  // keeps the block alive even if running it deletes the gate.
  if (std::function<void()> loginSuccess = gate->loginSuccess()) loginSuccess();
}
}  // namespace

void UserPermissions::authenticateUsersAndJumpToViewFromParentViewController(
    ViewController* parent, std::function<void()> authenticateUsersSuccessBlock) {
  switch (LoginManager::sharedInstance().userTypeEnum()) {
    case UserTypeEnumNone:
      presentLoginGuide(parent);
      break;
    case UserTypeEnumProfileIncomplete:
      pushProfileCompletion(parent);
      break;
    case UserTypeEnumNormal:
      // Calling an empty std::function throws, hence the test.
      if (authenticateUsersSuccessBlock) authenticateUsersSuccessBlock();
      break;
    default:
      // A blacklisted user hears about it from the blacklist popup, not from here.
      break;
  }
}

void UserPermissions::presentLoginGuide(ViewController* parent) {
  if (!parent) return;
  auto* guide = qobject_cast<LoginGuideViewController*>(
      MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("LoginGuideActivity")));
  if (!guide) return;
  parent->presentViewController(guide, true);
  // A refused presentation leaves the guide with nobody to own it.
  if (!guide->presentingViewController()) {
    delete guide;
    return;
  }
  QPointer<ViewController> presenter(parent);
  QPointer<UserPermissions> gate(this);
  guide->setOauthSuccessBlock([presenter, gate](const std::shared_ptr<LoginNetRespondBean>& user) {
    // A missing user counts as no login, so neither branch runs.
    const int type = user ? user->userType() : UserTypeEnumNone;
    if (type == UserTypeEnumNormal) {
      runLoginSuccess(gate);
    } else if (type == UserTypeEnumProfileIncomplete) {
      pushProfileCompletion(presenter);
    }
  });
  guide->setLoginGuideLoginSuccessBlock([presenter, gate] {
    // This block is handed no user, so the type comes from the session at that moment.
    if (LoginManager::sharedInstance().userTypeEnum() == UserTypeEnumProfileIncomplete) {
      pushProfileCompletion(presenter);
    } else {
      runLoginSuccess(gate);
    }
  });
  guide->setLoginGuideRegisterSuccessBlock([presenter] { pushProfileCompletion(presenter); });
}
