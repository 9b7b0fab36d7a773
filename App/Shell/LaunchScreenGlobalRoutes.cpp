// The tab root's answers to app-wide events and its welcome-guide check.
// The six handlers are placeholders until the global routes are built: each only says what arrived.

#include "App/Shell/LaunchScreenController.h"

#include "App/Shell/WelcomeGuideViewController.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"

namespace {
void notYetRouted(const Notification& notification) {
  Log::line(QStringLiteral("%1: no route yet").arg(notification.name));
}
}  // namespace

void LaunchScreenController::showSearchViewAction(const Notification& notification) { notYetRouted(notification); }
void LaunchScreenController::dismissSearchViewAction(const Notification& notification) { notYetRouted(notification); }
void LaunchScreenController::tokenInvalid(const Notification& notification) { notYetRouted(notification); }
void LaunchScreenController::loginUserWasBlacklisted(const Notification& notification) { notYetRouted(notification); }
void LaunchScreenController::firstGiveProp(const Notification& notification) { notYetRouted(notification); }
void LaunchScreenController::firstSubmitPosts(const Notification& notification) { notYetRouted(notification); }

// The welcome guide is shown once per installation, a second after the tab root first appears;
// joining opens the star's home page.
void LaunchScreenController::scheduleWelcomeGuideCheck() {
  QPointer<LaunchScreenController> weakSelf(this);
  Scheduler::current().schedule(kWelcomeGuideDelayMs, [weakSelf] {
    if (!weakSelf) return;
    Log::line(QStringLiteral("延迟1s执行"));
    FirstMarkManage& marks = FirstMarkManage::sharedInstance();
    if (marks.isNotFirstEnterMainActivity()) return;
    Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
    auto* guide = qobject_cast<WelcomeGuideViewController*>(
        main.instantiateViewControllerWithIdentifier(QStringLiteral("WelcomeGuideActivity")));
    if (!guide) return;
    guide->setDisableDismissEvent(true);
    weakSelf->presentViewController(guide, false);
    if (!guide->presentingViewController()) {
      // Not shown, so not marked: the next appearance tries again.
      delete guide;
      return;
    }
    guide->setParticipateSuccessBlock([weakSelf] {
      if (!weakSelf || !weakSelf->navigationController()) return;
      if (ViewController* star = Storyboard::storyboardWithName(QStringLiteral("Main"))
                                     .instantiateViewControllerWithIdentifier(QStringLiteral("StarActivity")))
        weakSelf->navigationController()->pushViewController(star, true);
    });
    marks.setNotFirstEnterMainActivity(true);
  });
}
