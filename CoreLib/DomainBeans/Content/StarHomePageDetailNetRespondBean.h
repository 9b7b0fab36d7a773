/*
 * Declares the answer that gathers three parts of a star's home page in one model. The parts are
 * shared pointers, so whoever reads them shares ownership with the answer.
 */
#pragma once

#include <memory>
#include <QList>

#include "CoreLib/Models/Base/BaseModel.h"

class FlowerListThisWeek;
class GuestBook;
class LoginNetRespondBean;

// The star's record, this week's flowers and the newest message board entries.
class StarHomePageDetailNetRespondBean : public BaseModel {
  DECLARED_CLASS(StarHomePageDetailNetRespondBean)

 public:
  StarHomePageDetailNetRespondBean() = default;

  std::shared_ptr<LoginNetRespondBean> userInfo() const { return userInfo_; }
  std::shared_ptr<FlowerListThisWeek> flowerListThisWeek() const { return flowerListThisWeek_; }
  // Returns a copy of the list, but its entries are still the shared objects.
  QList<std::shared_ptr<GuestBook>> messageBoard() const { return messageBoard_; }

 private:
  // Null until filled, as is flowerListThisWeek_, whereas the message board starts as an empty
  // list.
  std::shared_ptr<LoginNetRespondBean> userInfo_;
  std::shared_ptr<FlowerListThisWeek> flowerListThisWeek_;
  QList<std::shared_ptr<GuestBook>> messageBoard_;
};
