/*
 * Keeps the logged-in user's record in memory and on disk, and answers identity questions from the
 * copy in memory. Server answers come in through updateLoginUserInfo, which compares them with the
 * record shown, posts notices and then hands them to storeRecord, where the archive, the sent
 * order and the observable record change together. A null record means nobody is logged in.
 * Overtaken answers are only noted, and one later refresh makes up for them.
 */
#include "LoginManager.h"

#include "CoreLib/DomainBeans/Account/GetUserInfoNetRequestBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "CoreLib/Services/Background/UserOnlineTimeReportManageSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "CoreLib/Utils/ProjectHelper.h"

namespace {

const QString kArchiveKey = QStringLiteral("LatestLoginNetRespondBean");

std::shared_ptr<LoginNetRespondBean> archivedRecord() {
  const auto bytes = GlobalDataCacheForDisk::readArchive(kArchiveKey);
  return bytes ? ModelArchive::unarchiveObject<LoginNetRespondBean>(*bytes) : nullptr;
}

}  // namespace

// The nil-object handle gives the busy check and the cancel in logout something to call before the
// first refresh.
LoginManager::LoginManager() : netRequestHandleForRefreshLatestUserInfo_(std::make_shared<NetRequestHandleNilObject>()) {
  reloadFromDevice();
}

void LoginManager::reloadFromDevice() {
  // Order 0 ranks the archived record below any answer: sent orders are unsigned, so none is
  // smaller and the first answer to arrive is not taken for an overtaken one.
  shownRecordSentOrder_ = 0;
  isRecordOvertaken_ = false;
  latestLoginNetRespondBean_.set(archivedRecord());
  // Without a record nobody is logged in, so cookies left from an earlier session go as well.
  if (!latestLoginNetRespondBean_.get()) ProjectHelper::clearCookie();
}

void LoginManager::initWithStarId(const QString& starId) { starId_ = starId; }

void LoginManager::setLatestLoginNetRespondBean(std::shared_ptr<LoginNetRespondBean> record) {
  // Order 0 again, so a record set this way gives way to the next answer.
  storeRecord(std::move(record), 0);
}

void LoginManager::storeRecord(std::shared_ptr<LoginNetRespondBean> record, quint64 sentOrder) {
  GlobalDataCacheForDisk::writeArchive(
      record ? std::optional<QByteArray>(ModelArchive::archivedData(record)) : std::nullopt, kArchiveKey);
  // Set before observers hear the record, so that what they read of the session agrees with it.
  shownRecordSentOrder_ = record ? sentOrder : 0;
  // Has to run before the set below, while loginUserId() still names the previous user. A new
  // record for the same user keeps the note; a logout or a change of user drops it, because it
  // concerned the earlier user's record.
  if (!record || record->userId() != loginUserId()) isRecordOvertaken_ = false;
  latestLoginNetRespondBean_.set(std::move(record));
}

int LoginManager::userTypeEnum() const {
  const auto& record = latestLoginNetRespondBean_.get();
  return record ? record->userType() : UserTypeEnumNone;
}

bool LoginManager::isStarLogin() const {
  const auto& record = latestLoginNetRespondBean_.get();
  return record && record->userId() == starId_;
}

bool LoginManager::isCurrentLoginUserPublisher(const std::shared_ptr<LoginNetRespondBean>& publisher) const {
  const auto& record = latestLoginNetRespondBean_.get();
  return record && publisher && record->userId() == publisher->userId();
}

bool LoginManager::isCurrentLoginUserPosts(const Posts* posts) const {
  return posts && isCurrentLoginUserPublisher(posts->publisher());
}

bool LoginManager::isCurrentLoginUserComment(const Comment* comment) const {
  return comment && isCurrentLoginUserPublisher(comment->publisher());
}

bool LoginManager::isCurrentLoginUserGuestBook(const GuestBook* guestBook) const {
  return guestBook && isCurrentLoginUserPublisher(guestBook->publisher());
}

bool LoginManager::isShowedUserUpgradeDialog() const { return GlobalDataCacheForDisk::isShowedUserUpgradeDialog(); }

void LoginManager::setShowedUserUpgradeDialog(bool value) { GlobalDataCacheForDisk::setShowedUserUpgradeDialogMark(value); }

// Null is ignored here; only logout ends the session. The notices depend on the record still
// shown, so storing comes last.
void LoginManager::updateLoginUserInfo(std::shared_ptr<LoginNetRespondBean> record, quint64 sentOrder) {
  if (!record) return;
  QMutexLocker locker(&lock_);
  if (record->userType() == UserTypeEnumBlacklisted) {
    sendAsyncNotificationForEnum(NotificationNameEnumLoginUserWasBlacklisted);
  } else {
    const auto& old = latestLoginNetRespondBean_.get();
    // Any difference counts, a drop included. Going from level 1 to 3 posts the upgrade notice and
    // going from 1 to 2 does not, but both reset the mark.
    if (old && old->level() != record->level()) {
      // The quiz grants level 2 and says so itself.
      if (record->level() != 2) sendAsyncNotificationForEnum(NotificationNameEnumUserUpgrade);
      setShowedUserUpgradeDialog(false);
    } else if (record->level() == 1 && record->exp() >= record->expUpperLimit() && !isShowedUserUpgradeDialog()) {
      sendAsyncNotificationForEnum(NotificationNameEnumUserUpgrade);
      // The mark keeps this to one notice: with exp 100 of 100 at level 1 the first answer posts
      // it, and later answers at that level stay quiet until the mark is reset.
      setShowedUserUpgradeDialog(true);
    }
  }
  // Reached for a blacklisted user too, whose record is stored like any other.
  sendAsyncNotificationForEnum(NotificationNameEnumUserInfoUpdate);
  storeRecord(std::move(record), sentOrder);
}

void LoginManager::refreshLatestUserInfo() {
  const auto record = latestLoginNetRespondBean_.get();
  if (!record) return;
  // A call made while a refresh is under way is dropped, not queued.
  if (netRequestHandleForRefreshLatestUserInfo_ && netRequestHandleForRefreshLatestUserInfo_->isBusy()) return;
  // No callbacks are passed: the record in the answer is stored by ResponseSideEffects, which
  // calls updateLoginUserInfo.
  netRequestHandleForRefreshLatestUserInfo_ = SimpleNetworkEngineSingleton::sharedInstance().requestDomainBeanWithRequestDomainBean(
      std::make_shared<GetUserInfoNetRequestBean>(record->userId()));
}

void LoginManager::noteOvertakenRecord() {
  // With nobody logged in there is no record to read again, so nothing is noted.
  if (isHasLoginUser()) isRecordOvertaken_ = true;
}

void LoginManager::readOvertakenRecordAgain() {
  if (!isRecordOvertaken_) return;
  // Cleared before the read, so that several notes lead to one read and a record overtaken during
  // that read can be noted afresh.
  isRecordOvertaken_ = false;
  refreshLatestUserInfo();
}

void LoginManager::logout() {
  QMutexLocker locker(&lock_);
  ProjectHelper::clearCookie();
  // Cancelled along with the session, since its answer would describe the user who is leaving.
  if (netRequestHandleForRefreshLatestUserInfo_) netRequestHandleForRefreshLatestUserInfo_->cancel();
  setLatestLoginNetRespondBean(nullptr);
  CacheManageSingleton::sharedInstance().changeAccountClear();
  SigninManage::sharedInstance().clear();
  // The mark is not kept per user, so the next one to log in must start without it.
  setShowedUserUpgradeDialog(false);
  UserOnlineTimeReportManageSingleton::sharedInstance().reset();
  // A heartbeat answer still under way would bring the user's unread counts back.
  HeartbeatManage::sharedInstance().netRequestHandleForHearbeat()->cancel();
  HeartbeatManage::sharedInstance().resetAllMark();
}

std::optional<NetRequestSessionUser> LoginManager::latestLoginUser() const {
  const auto& record = latestLoginNetRespondBean_.get();
  if (!record) return std::nullopt;
  return NetRequestSessionUser{record->userId(), record->token(), record->nickname()};
}

// Empty when nobody is logged in. ResponseSideEffects compares it with the sender's id to tell
// whether an answer still belongs to the current user.
QString LoginManager::loginUserId() const {
  const auto& record = latestLoginNetRespondBean_.get();
  return record ? record->userId() : QString();
}
