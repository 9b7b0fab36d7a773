#pragma once

#include <QString>
#include <optional>

// The part of the logged-in user record that requests carry.
struct NetRequestSessionUser {
  QString userId;
  QString token;
  QString nickname;
};

// What the engine asks of the login session: the user logged in now, if any. The login session
// implements it and start-up hands it to EngineHelperSingleton; until then nobody is logged in.
class INetRequestSession {
 public:
  virtual ~INetRequestSession() = default;
  virtual std::optional<NetRequestSessionUser> latestLoginUser() const = 0;
};
