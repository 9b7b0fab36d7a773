/*
 * Builds a user record with a fixed id and nickname for tests, and keeps such a user logged in on
 * the shared login manager for as long as a ScopedLoginUser object lives.
 */
#include "ScopedLoginUser.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"

// Only builds the record; the session stays untouched.
std::shared_ptr<LoginNetRespondBean> ScopedLoginUser::record(int userType, qint64 level, qint64 exp,
                                                             qint64 expUpperLimit) {
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId(QStringLiteral("10086"));
  user->setNickname(QStringLiteral("小星星"));
  user->setUserType(UserTypeEnum(userType));
  user->setLevel(level);
  user->setExp(exp);
  user->setExpUpperLimit(expUpperLimit);
  return user;
}

ScopedLoginUser::ScopedLoginUser(int userType, qint64 level, qint64 exp, qint64 expUpperLimit) {
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(record(userType, level, exp, expUpperLimit));
}

// Leaves nobody logged in, even if someone was before.
ScopedLoginUser::~ScopedLoginUser() { LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr); }
