#pragma once

#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Singleton.h"

#include <QRecursiveMutex>
#include <QString>

#include <memory>

#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/ILoginSessionForServices.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestSession.h"

class Comment;
class GuestBook;
class LoginNetRespondBean;
class Posts;

// The logged-in user: the record of whoever is logged in, or nothing. Storing a record that an
// answer brings is what logs a user in; logging out is purely local. The record is archived on
// every change, so a user stays logged in across launches.
class LoginManager : public Singleton<LoginManager>, public INetRequestSession, public ILoginSessionForServices {
 public:

  // Stores the star's account id (start-up sends it once).
  void initWithStarId(const QString& starId);
  QString starId() const { return starId_; }

  std::shared_ptr<LoginNetRespondBean> latestLoginNetRespondBean() const { return latestLoginNetRespondBean_.get(); }
  // Stores the record and archives it at once; null deletes the archive. Observers hear it after
  // the archive is written.
  void setLatestLoginNetRespondBean(std::shared_ptr<LoginNetRespondBean> record);
  // The record as it changes: observers hear the current one at once, then every record stored
  // (login, each refresh, every user-bearing answer) and the null of logout, which posts no
  // notification. A record is replaced, never changed in place, so each change is a new value.
  const Observable<std::shared_ptr<LoginNetRespondBean>>& latestLoginNetRespondBeanObservable() const {
    return latestLoginNetRespondBean_;
  }

  bool isHasLoginUser() const override { return latestLoginNetRespondBean_.get() != nullptr; }
  // The record's user type (UserTypeEnum), 0 without a record.
  int userTypeEnum() const override;
  bool isStarLogin() const;
  bool isCurrentLoginUserPosts(const Posts* posts) const;
  bool isCurrentLoginUserComment(const Comment* comment) const;
  bool isCurrentLoginUserGuestBook(const GuestBook* guestBook) const;

  bool isShowedUserUpgradeDialog() const;
  void setShowedUserUpgradeDialog(bool value);

  // Makes the record the logged-in user's, with its notifications (blacklisting, level-up,
  // "UserInfoUpdate"). A null record does nothing. sentOrder is the engine's order of the request
  // whose answer brought the record (INetRespondBeanCache), 0 for a record that no answer brought.
  void updateLoginUserInfo(std::shared_ptr<LoginNetRespondBean> record, quint64 sentOrder = 0);
  // The engine's order of the request whose answer brought the record shown; 0 when no answer
  // brought it (read from the device, stored by setLatestLoginNetRespondBean) or nobody is logged in.
  quint64 shownRecordSentOrder() const { return shownRecordSentOrder_; }
  // An answer's record was not stored because the record shown came from a request sent later;
  // the server may have acted on the two the other way round, so the record is to be read again.
  // A logout or a change of user forgets it: the read belongs to the user logged in now.
  void noteOvertakenRecord();
  // Reads the record again (refreshLatestUserInfo) if one was overtaken since the last time; one
  // read for all of them.
  void readOvertakenRecordAgain();
  // Asks the server for the current record; at most one request at a time, none without a user.
  void refreshLatestUserInfo() override;
  // The local logout: cookies, the refresh request, the record, the user's lists, sign-in,
  // upgrade mark, online-time points, the heartbeat's request and unread counts. Nothing is sent to
  // the server; answers still under way to other requests no longer touch the user's state
  // (ResponseSideEffects).
  void logout();

  // Reads the archived record again, as a new process would (start-up of a second run in tests).
  void reloadFromDevice();

  // INetRequestSession
  std::optional<NetRequestSessionUser> latestLoginUser() const override;
  // ILoginSessionForServices
  QString loginUserId() const override;


 private:
  friend class Singleton<LoginManager>;
  LoginManager();
  bool isCurrentLoginUserPublisher(const std::shared_ptr<LoginNetRespondBean>& publisher) const;
  void storeRecord(std::shared_ptr<LoginNetRespondBean> record, quint64 sentOrder);

  QRecursiveMutex lock_;
  Observable<std::shared_ptr<LoginNetRespondBean>> latestLoginNetRespondBean_;
  quint64 shownRecordSentOrder_ = 0;
  bool isRecordOvertaken_ = false;
  NetRequestHandle netRequestHandleForRefreshLatestUserInfo_;
  QString starId_;
};
