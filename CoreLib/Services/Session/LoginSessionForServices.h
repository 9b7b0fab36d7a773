#pragma once

#include <memory>

#include "CoreLib/Services/Session/ILoginSessionForServices.h"

// The login session as the background services see it. Without a session set, nobody is logged in:
// no user, user type 0, and refreshing does nothing. Set and read on the main thread.
class LoginSessionForServices {
 public:
  static void setLoginSession(std::shared_ptr<ILoginSessionForServices> session);
  static std::shared_ptr<ILoginSessionForServices> loginSession() { return session(); }

  static bool isHasLoginUser();
  static QString loginUserId();
  static int userTypeEnum();
  static void refreshLatestUserInfo();

 private:
  static std::shared_ptr<ILoginSessionForServices>& session();
};
