#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/WelfareActivityTypeEnum.h"
#include "CoreLib/Models/WelfareStateEnum.h"

// One activity of the welfare list: a giveaway decided by a draw once enough people joined, or an
// exchange of a limited (or unlimited) number of props.
class WelfareActivity : public BaseModel {
  DECLARED_CLASS(WelfareActivity)

 public:
  WelfareActivity() = default;

  QString activityId() const { return activityId_; }
  void setActivityId(QString activityId) { activityId_ = std::move(activityId); }
  QString coverImageUrl() const { return coverImageUrl_; }
  void setCoverImageUrl(QString coverImageUrl) { coverImageUrl_ = std::move(coverImageUrl); }
  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  // Giveaway: the number of participants at which the draw happens. Exchange: the props offered, -1
  // for no limit.
  qint64 peopleTotalNumber() const { return peopleTotalNumber_; }
  void setPeopleTotalNumber(qint64 peopleTotalNumber) { peopleTotalNumber_ = peopleTotalNumber; }
  // Giveaway: participants so far. Exchange: props already taken.
  qint64 currentPeopleNumber() const { return currentPeopleNumber_; }
  void setCurrentPeopleNumber(qint64 currentPeopleNumber) { currentPeopleNumber_ = currentPeopleNumber; }
  bool isEnd() const { return isEnd_; }
  void setIsEnd(bool isEnd) { isEnd_ = isEnd; }
  WelfareStateEnum state() const { return state_; }
  void setState(WelfareStateEnum state) { state_ = state; }
  WelfareActivityTypeEnum type() const { return type_; }
  void setType(WelfareActivityTypeEnum type) { type_ = type; }
  // The exchange condition, as text.
  QString limitation() const { return limitation_; }
  void setLimitation(QString limitation) { limitation_ = std::move(limitation); }
  qint64 propCode() const { return propCode_; }
  void setPropCode(qint64 propCode) { propCode_ = propCode; }
  qint64 propPrice() const { return propPrice_; }
  void setPropPrice(qint64 propPrice) { propPrice_ = propPrice; }

  // The props still to be had; meaningless when unlimited.
  qint64 propRemainingNumber() const { return peopleTotalNumber_ - currentPeopleNumber_; }
  // Writes the server's remaining number back as props taken.
  void setPropRemainingNumber(qint64 remaining) { currentPeopleNumber_ = peopleTotalNumber_ - remaining; }
  bool isPropsNumberUnlimited() const { return peopleTotalNumber_ == -1; }

 private:
  QString activityId_;
  QString coverImageUrl_;
  QString title_;
  qint64 peopleTotalNumber_ = 0;
  qint64 currentPeopleNumber_ = 0;
  bool isEnd_ = false;
  WelfareStateEnum state_ = WelfareStateEnum(0);
  WelfareActivityTypeEnum type_ = WelfareActivityTypeEnum(0);
  QString limitation_;
  qint64 propCode_ = 0;
  qint64 propPrice_ = 0;
};
