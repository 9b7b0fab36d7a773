#pragma once

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"

#include <QString>

#include <memory>

// A fan's record with what the screens show of a person: id, nickname and level (its badge). A test
// that needs more of the record sets it on what this returns.
inline std::shared_ptr<LoginNetRespondBean> testUser(const QString& id, const QString& nickname = QString(),
                                                     qint64 level = 0) {
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId(id);
  user->setUserType(UserTypeEnumNormal);
  user->setNickname(nickname);
  user->setLevel(level);
  return user;
}
