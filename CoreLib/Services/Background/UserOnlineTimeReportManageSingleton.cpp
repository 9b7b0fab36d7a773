/*
 * Counts points in memory with a copy on disk, and hands the user's id to the sender when the
 * count is full. The heartbeat calls point(); the sender's own timer does the sending.
 */
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"

#include "CoreLib/DomainBeans/Welfare/UserOnlineTimeReportNetRequestBean.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Session/LoginSessionForServices.h"
#include "CoreLib/Utils/ProjectHelper.h"

UserOnlineTimeReportManageSingleton::UserOnlineTimeReportManageSingleton()
    : pointCounter_(GlobalDataCacheForDisk::userOnlineTimeReportPoint()),
      sender_(QStringLiteral("com.brimvale.UserOnlineTimeReportManageSingleton"),
              [](const QString& userId) { return std::make_shared<UserOnlineTimeReportNetRequestBean>(userId); }) {
  // The first use of the singleton starts the sending.
  start();
}

void UserOnlineTimeReportManageSingleton::point() {
  if (!LoginSessionForServices::isHasLoginUser() || ProjectHelper::isAppInBackground()) return;
  ++pointCounter_;
  // With 29 points stored, the next one makes 30: the id is queued, and reset() writes 0, so the
  // line that saves the count is skipped.
  if (pointCounter_ >= kPointsPerReport) {
    sender_.insertItem(LoginSessionForServices::loginUserId());
    reset();
    return;
  }
  GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(pointCounter_);
}

void UserOnlineTimeReportManageSingleton::reset() {
  pointCounter_ = 0;
  GlobalDataCacheForDisk::setUserOnlineTimeReportPoint(0);
}

void UserOnlineTimeReportManageSingleton::start() { sender_.start(); }

void UserOnlineTimeReportManageSingleton::stop() { sender_.stop(); }

void UserOnlineTimeReportManageSingleton::timerFireMethod() { sender_.timerFireMethod(); }
