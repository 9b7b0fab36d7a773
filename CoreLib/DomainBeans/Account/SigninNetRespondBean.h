#pragma once

#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class LoginNetRespondBean;

// Today's sign-in, the days signed in a row, the experience of today and tomorrow, and the user record.
class SigninNetRespondBean : public BaseModel {
  DECLARED_CLASS(SigninNetRespondBean)

 public:
  SigninNetRespondBean() = default;

  bool isSigned() const { return isSigned_; }
  void setIsSigned(bool isSigned) { isSigned_ = isSigned; }
  qint64 continuousSigninDays() const { return continuousSigninDays_; }
  qint64 todaySigninExp() const { return todaySigninExp_; }
  qint64 tomorrowSigninExp() const { return tomorrowSigninExp_; }
  // Seconds since 1970 (the server sends milliseconds).
  qint64 time() const { return time_ / 1000; }
  std::shared_ptr<LoginNetRespondBean> userInfo() const { return userInfo_; }

 private:
  bool isSigned_ = false;
  qint64 continuousSigninDays_ = 0;
  qint64 todaySigninExp_ = 0;
  qint64 tomorrowSigninExp_ = 0;
  qint64 time_ = 0;
  std::shared_ptr<LoginNetRespondBean> userInfo_;
};
