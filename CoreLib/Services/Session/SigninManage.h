#pragma once

#include <QtGlobal>

#include <memory>

#include "CoreLib/Services/Session/SigninStateEnum.h"
#include "Platform/Runtime/Singleton.h"

class SigninNetRespondBean;

// Today's sign-in: the server's answer to the day's sign-in (the record), archived in the file
// "Signin" so it survives a restart, and the state the headline screen shows. The record's isSigned
// doubles as the mark that the result popup was shown. A record from another calendar day (in the
// phone's time zone at the moment of asking) is dropped when the state is asked. Main thread only.
class SigninManage : public Singleton<SigninManage> {
 public:
  // Drops an outdated record (and its archive) on the way.
  SigninStateEnum signinStateEnum();
  // Whether `time` (seconds since 1970) falls on another calendar day than today.
  bool isSigninExpired(qint64 time) const;

  // A sign-in answer becomes the record and is archived (the response side effects call it).
  void updateSinginInfo(const std::shared_ptr<SigninNetRespondBean>& signinNetRespondBean);
  // Marks the record's result popup as shown and archives it; nothing without a record.
  void showSigninInfoDisplayPanel();
  // Drops the record and deletes its archive (logout).
  void clear();

  std::shared_ptr<SigninNetRespondBean> signinNetRespondBean() const { return signinNetRespondBean_; }
  // Plain property access: does not archive.
  void setSigninNetRespondBean(std::shared_ptr<SigninNetRespondBean> value) { signinNetRespondBean_ = std::move(value); }

 private:
  friend class Singleton<SigninManage>;
  // Keeps the archived record only for an ordinary user (user type 2); otherwise deletes it.
  SigninManage();

  void storeRecord(std::shared_ptr<SigninNetRespondBean> record);

  std::shared_ptr<SigninNetRespondBean> signinNetRespondBean_;
};
