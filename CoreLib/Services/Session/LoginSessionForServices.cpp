/*
 * Forwards each static call to the one session pointer held here and tests that pointer first, so
 * callers may ask before start-up has set it.
 */
#include "CoreLib/Services/Session/LoginSessionForServices.h"

// Returned by reference because setLoginSession assigns through it; the static is made on first
// use.
std::shared_ptr<ILoginSessionForServices>& LoginSessionForServices::session() {
  static std::shared_ptr<ILoginSessionForServices> current;
  return current;
}

void LoginSessionForServices::setLoginSession(std::shared_ptr<ILoginSessionForServices> session) {
  LoginSessionForServices::session() = std::move(session);
}

bool LoginSessionForServices::isHasLoginUser() { return session() && session()->isHasLoginUser(); }

QString LoginSessionForServices::loginUserId() { return session() ? session()->loginUserId() : QString(); }

int LoginSessionForServices::userTypeEnum() { return session() ? session()->userTypeEnum() : 0; }

void LoginSessionForServices::refreshLatestUserInfo() {
  if (session()) session()->refreshLatestUserInfo();
}
