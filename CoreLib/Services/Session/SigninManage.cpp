/*
 * Holds one sign-in record in memory and mirrors it to the archive through storeRecord. The state
 * is worked out anew at each question, which is also when a record from another day is cleared.
 * Main-thread callers share the record itself, not a copy.
 */
#include "CoreLib/Services/Session/SigninManage.h"

#include <QDateTime>

#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Services/Session/LoginSessionForServices.h"
#include "Platform/Runtime/Scheduler.h"

namespace {

const QString kSigninArchive = QStringLiteral("Signin");

std::shared_ptr<SigninNetRespondBean> archivedSignin() {
  const std::optional<QByteArray> bytes = GlobalDataCacheForDisk::readArchive(kSigninArchive);
  return bytes ? ModelArchive::unarchiveObject<SigninNetRespondBean>(*bytes) : nullptr;
}

void archiveSignin(const std::shared_ptr<SigninNetRespondBean>& record) {
  GlobalDataCacheForDisk::writeArchive(record ? std::optional(ModelArchive::archivedData(record)) : std::nullopt,
                                       kSigninArchive);
}

}  // namespace

// The login session must be set before the first use: without one the user type is 0, and the
// archived record would be deleted here.
SigninManage::SigninManage() {
  if (LoginSessionForServices::userTypeEnum() == UserTypeEnumNormal) {
    signinNetRespondBean_ = archivedSignin();
  } else {
    archiveSignin(nullptr);
  }
}

SigninStateEnum SigninManage::signinStateEnum() {
  if (!signinNetRespondBean_) return SigninStateEnumNotSigned;
  if (isSigninExpired(signinNetRespondBean_->time())) {
    clear();
    return SigninStateEnumNotSigned;
  }
  return signinNetRespondBean_->isSigned() ? SigninStateEnumSignedShown : SigninStateEnumSignedNotShown;
}

// Compares local calendar dates, not elapsed time: a sign-in at 23:59 is expired at 00:01, and a
// record dated tomorrow counts as expired too.
bool SigninManage::isSigninExpired(qint64 time) const {
  const QDate day = QDateTime::fromSecsSinceEpoch(time).toLocalTime().date();
  return day != Scheduler::current().now().toLocalTime().date();
}

void SigninManage::updateSinginInfo(const std::shared_ptr<SigninNetRespondBean>& signinNetRespondBean) {
  storeRecord(signinNetRespondBean);
}

void SigninManage::showSigninInfoDisplayPanel() {
  if (!signinNetRespondBean_) return;
  // Changes the shared record in place, so it has to be archived again for the mark to survive a
  // restart.
  signinNetRespondBean_->setIsSigned(true);
  archiveSignin(signinNetRespondBean_);
}

void SigninManage::clear() { storeRecord(nullptr); }

void SigninManage::storeRecord(std::shared_ptr<SigninNetRespondBean> record) {
  signinNetRespondBean_ = std::move(record);
  archiveSignin(signinNetRespondBean_);
}
