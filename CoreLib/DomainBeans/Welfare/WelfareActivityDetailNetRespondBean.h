/*
 * Holds one activity's details and offers them through getters alone; the members are tied to
 * their field names in the .cpp. Lists are returned by value, but the models in winners and
 * postsList are behind shared pointers, so a change made to one of them shows for everyone who
 * holds it.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"

class LoginNetRespondBean;
class Posts;

// One welfare activity as its detail screen shows it, with this user's state (WelfareStateEnum).
class WelfareActivityDetailNetRespondBean : public BaseModel {
  DECLARED_CLASS(WelfareActivityDetailNetRespondBean)

 public:
  WelfareActivityDetailNetRespondBean() = default;

  qint64 state() const { return state_; }
  // Picture addresses.
  QStringList bannerList() const { return bannerList_; }
  QString title() const { return title_; }
  qint64 price() const { return price_; }
  QString limitation() const { return limitation_; }
  qint64 peopleTotalNumber() const { return peopleTotalNumber_; }
  qint64 currentPeopleNumber() const { return currentPeopleNumber_; }
  QList<std::shared_ptr<LoginNetRespondBean>> winners() const { return winners_; }
  QString rule() const { return rule_; }
  QList<std::shared_ptr<Posts>> postsList() const { return postsList_; }
  QString topicId() const { return topicId_; }
  QString topicName() const { return topicName_; }
  qint64 topicType() const { return topicType_; }
  // Seconds since 1970 (the server sends milliseconds).
  qint64 lotteryTime() const { return lotteryTime_ / 1000; }
  QString shareUrl() const { return shareUrl_; }

 private:
  // The numbers start at 0, so a 0 can also mean that the value was not filled in.
  qint64 state_ = 0;
  QStringList bannerList_;
  QString title_;
  qint64 price_ = 0;
  QString limitation_;
  qint64 peopleTotalNumber_ = 0;
  qint64 currentPeopleNumber_ = 0;
  QList<std::shared_ptr<LoginNetRespondBean>> winners_;
  QString rule_;
  QList<std::shared_ptr<Posts>> postsList_;
  QString topicId_;
  QString topicName_;
  qint64 topicType_ = 0;
  // Kept in milliseconds; the getter's integer division drops the remainder, so 1500 gives 1.
  qint64 lotteryTime_ = 0;
  QString shareUrl_;
};
