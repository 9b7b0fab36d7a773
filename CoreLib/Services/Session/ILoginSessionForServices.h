#pragma once

#include <QString>

// What the background services (heartbeat, sign-in state, online-time reporter) ask of the login
// session. The login session implements it and start-up hands it to LoginSessionForServices before
// the services are created; until then nobody is logged in.
class ILoginSessionForServices {
 public:
  virtual ~ILoginSessionForServices() = default;
  virtual bool isHasLoginUser() const = 0;
  // The logged-in user's id; empty when nobody is logged in.
  virtual QString loginUserId() const = 0;
  // UserTypeEnum of the logged-in user's record; 0 (UserTypeEnumNone) when nobody is logged in.
  virtual int userTypeEnum() const = 0;
  // Asks the server for the logged-in user's current record (at most one request at a time).
  virtual void refreshLatestUserInfo() = 0;
};
