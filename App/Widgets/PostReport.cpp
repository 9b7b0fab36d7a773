#include "App/Widgets/PostReport.h"

#include "App/Shell/UserPermissions.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

ActionSheet* PostReport::offerToReportPostsById(ViewController* host, const QString& postsId) {
  if (!host) return nullptr;
  QPointer<ViewController> weakHost(host);
  return Blocks::presentOnView(host->view(), QString(), QString::fromUtf8(kCancelButtonTitle),
                               QString::fromUtf8(kReportButtonTitle), {}, {},
                               [weakHost, postsId](ActionSheet*) {
                                 if (weakHost) reportPostsById(weakHost, postsId);
                               },
                               {});
}

void PostReport::reportPostsById(ViewController* host, const QString& postsId) {
  if (!host) return;
  // A gate for this tap; a report held back for a login is dropped.
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(host, [postsId] { reportCheckedPostsById(postsId); });
}

void PostReport::reportCheckedPostsById(const QString& postsId) {
  if (postsId.isEmpty()) return;  // a post without an id cannot be reported
  SubmitReportManage& reports = SubmitReportManage::sharedInstance();
  if (reports.contains(postsId)) {
    SimpleToast::showWithText(QString::fromUtf8(kRepeatedText), kToastDuration);
    return;
  }
  // Said before anything is sent: the queue sends it later, and its outcome is not shown.
  SimpleToast::showWithText(QString::fromUtf8(kReportedText), kToastDuration);
  reports.reportPostsById(postsId);
}
