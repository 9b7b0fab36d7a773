/*
 * Turns timer ticks into heartbeat requests and answers into observable values and notifications.
 * Each request carries the creation times of the newest cached message and notice, so the server
 * counts from there. At most one heartbeat is in flight, tracked by the stored handle, while the
 * user refresh and the online-time point do not wait for it.
 */
#include "CoreLib/Services/Background/HeartbeatManage.h"

#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRequestBean.h"
#include "CoreLib/DomainBeans/Conversation/HeartbeatNetRespondBean.h"
#include "CoreLib/DomainBeans/ListAnchors.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/Services/Session/LoginSessionForServices.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/Services/Background/ServiceRequestSender.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"

namespace {

// The creation time of the newest cached item of the list, or "0" when nothing is cached.
QString newestAnchorByTag(CacheTagEnum tag) {
  const QString anchor = ListAnchors::listAnchorIdByTag(tag, 0);
  return anchor.isEmpty() ? QStringLiteral("0") : anchor;
}

}  // namespace

// The nil object stands in until the first request, so isBusy() and cancel() can be called without
// a null check.
HeartbeatManage::HeartbeatManage() : netRequestHandleForHearbeat_(std::make_shared<NetRequestHandleNilObject>()) {
  timer_.setEventHandler([this] { timerFireMethod(); });
}

void HeartbeatManage::start() {
  if (timer_.isRunning()) return;
  timer_.start(kIntervalMs, kIntervalMs);
}

void HeartbeatManage::stop() {
  timer_.cancel();
  // The counts and the online state keep their last values; only the reset methods clear the
  // counts.
  netRequestHandleForHearbeat_->cancel();
}

void HeartbeatManage::timerFireMethod() {
  // Without a user the timer keeps running and the tick does nothing, so polling resumes by itself
  // after a login.
  if (!LoginSessionForServices::isHasLoginUser()) return;
  // A heartbeat still running is not duplicated; the refresh and the point happen all the same.
  if (!netRequestHandleForHearbeat_->isBusy()) sendHeartbeat();
  LoginSessionForServices::refreshLatestUserInfo();
  UserOnlineTimeReportManageSingleton::sharedInstance().point();
}

void HeartbeatManage::sendHeartbeat() {
  auto bean = std::make_shared<HeartbeatNetRequestBean>();
  bean->setMessageId(newestAnchorByTag(CacheTagEnumMessageList));
  bean->setNoticeId(newestAnchorByTag(CacheTagEnumNoticeList));
  NetRequestHandle handle = ServiceRequestSender::send(
      bean,
      [this](const std::shared_ptr<BaseModel>& netRespondBean) {
        const auto answer = std::dynamic_pointer_cast<HeartbeatNetRespondBean>(netRespondBean);
        // An answer of another class leaves all three values as they were.
        if (!answer) return;
        // The value is set before the notification goes out, so a listener can read the new count.
        // Two answers in a row with 3 new messages post twice.
        setNewMessageNumber(answer->numberOfNewMessages());
        if (newMessageNumber() >= 1) sendAsyncNotificationForEnum(NotificationNameEnumHasNewMessage);
        setNewNoticeNumber(answer->numberOfNewNotice());
        if (newNoticeNumber() >= 1) sendAsyncNotificationForEnum(NotificationNameEnumHasNewNotice);
        // Unlike the counts, the state is set and posted only when it differs from the last one.
        if (answer->isMxyOnline() != isMxyOnline()) {
          setIsMxyOnline(answer->isMxyOnline());
          sendAsyncNotificationForEnum(NotificationNameEnumMxyOnlineStatusChange);
        }
      },
      [](const ErrorBean&) {});  // the next tick tries again
  // A null handle is replaced too, which keeps the member callable.
  netRequestHandleForHearbeat_ = handle ? handle : std::make_shared<NetRequestHandleNilObject>();
}

void HeartbeatManage::resetNewMessageMark() { setNewMessageNumber(0); }

void HeartbeatManage::resetNewNoticeMark() { setNewNoticeNumber(0); }

void HeartbeatManage::resetAllMark() {
  resetNewMessageMark();
  resetNewNoticeMark();
}
