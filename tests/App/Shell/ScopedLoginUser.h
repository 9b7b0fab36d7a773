#pragma once

#include <QtGlobal>

#include <memory>

class LoginNetRespondBean;

// Logs a user of the given type in through the login session for its scope (logged out after).
class ScopedLoginUser {
 public:
  explicit ScopedLoginUser(int userType, qint64 level = 0, qint64 exp = 0, qint64 expUpperLimit = 0);
  ~ScopedLoginUser();

  static std::shared_ptr<LoginNetRespondBean> record(int userType, qint64 level = 0, qint64 exp = 0,
                                                     qint64 expUpperLimit = 0);
};
