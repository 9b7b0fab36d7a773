#pragma once

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"

#include <QString>

#include <memory>

// A fan's record with what the screens show of a person: id, nickname and level (its badge).
inline std::shared_ptr<LoginNetRespondBean> testUser(const QString& id, const QString& nickname, qint64 level) {
  auto user = std::make_shared<LoginNetRespondBean>();
  user->setUserId(id);
  user->setUserType(UserTypeEnumNormal);
  user->setNickname(nickname);
  user->setLevel(level);
  return user;
}
