/*
 * Pairs a weekly flower count with the user record of its giver, which is held through a shared
 * pointer.
 */
#pragma once

#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

// One giver in a user's flower-giver list.
class GiveFlower : public BaseModel {
  DECLARED_CLASS(GiveFlower)

 public:
  GiveFlower() = default;

  qint64 flowerNumberThisWeek() const { return flowerNumberThisWeek_; }
  void setFlowerNumberThisWeek(qint64 flowerNumberThisWeek) { flowerNumberThisWeek_ = flowerNumberThisWeek; }
  // Null until a giver has been set, so check it before use; changes made through the pointer
  // reach every other holder of that record.
  const std::shared_ptr<LoginNetRespondBean>& giverInfo() const { return giverInfo_; }
  void setGiverInfo(std::shared_ptr<LoginNetRespondBean> giverInfo) { giverInfo_ = std::move(giverInfo); }

 private:
  qint64 flowerNumberThisWeek_ = 0;
  std::shared_ptr<LoginNetRespondBean> giverInfo_;
};
