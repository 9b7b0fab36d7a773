#pragma once

#include <QString>

#include <memory>

#include "CoreLib/Services/Session/ILoginSessionForServices.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

// A login session the test sets by hand; nobody is logged in until logIn.
class FakeLoginSession : public ILoginSessionForServices {
 public:
  void logIn(const QString& userId, int userType = 2) {
    userId_ = userId;
    userType_ = userType;
  }
  void logOut() { logIn(QString(), 0); }

  bool isHasLoginUser() const override { return !userId_.isEmpty(); }
  QString loginUserId() const override { return userId_; }
  int userTypeEnum() const override { return userType_; }
  void refreshLatestUserInfo() override { ++refreshCount; }

  int refreshCount = 0;

 private:
  QString userId_;
  int userType_ = 0;
};

// Installs a FakeLoginSession for the background services while it lives.
struct ScopedFakeLoginSession {
  ScopedFakeLoginSession() { seams.useServicesSession(session); }
  FakeLoginSession* operator->() const { return session.get(); }

  std::shared_ptr<FakeLoginSession> session = std::make_shared<FakeLoginSession>();
  ScopedEngineSeams seams;
};
