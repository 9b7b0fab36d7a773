// The tab root's answers to app-wide events and its welcome-guide check.
// Placeholders until the global routes are built: each handler only says what arrived.

#include "App/Shell/LaunchScreenController.h"

#include "Platform/Runtime/Log.h"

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

// The welcome guide is shown once per installation, a second after the tab root first appears.
void LaunchScreenController::scheduleWelcomeGuideCheck() {}
