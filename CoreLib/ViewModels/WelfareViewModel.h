#pragma once

#include "CoreLib/Models/WelfareActivityTypeEnum.h"
#include "CoreLib/Models/WelfareStateEnum.h"

#include <QString>

#include <memory>

class WelfareActivity;

// One row of the welfare list. Its fields are copied from the activity when the row is made; the
// welfare detail writes the activity's new counts and the user's state back into the row it was
// opened with, so the list shows them on return. The activity itself is shared with the answer (the
// exchange row and the exchange popup read it) and the detail leaves it alone.
class WelfareViewModel {
 public:
  WelfareViewModel() = default;
  // A row filled from `activity` (nothing when it is null).
  static std::shared_ptr<WelfareViewModel> fromWelfareActivity(const std::shared_ptr<WelfareActivity>& activity);

  QString welfareID() const { return welfareID_; }
  void setWelfareID(QString id) { welfareID_ = std::move(id); }
  QString coverImageUrl() const { return coverImageUrl_; }
  void setCoverImageUrl(QString url) { coverImageUrl_ = std::move(url); }
  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  // Places of a giveaway, or props of an exchange (-1: no limit).
  qint64 peopleTotalNumber() const { return peopleTotalNumber_; }
  void setPeopleTotalNumber(qint64 number) { peopleTotalNumber_ = number; }
  // Participants so far, or props already exchanged.
  qint64 currentPeopleNumber() const { return currentPeopleNumber_; }
  void setCurrentPeopleNumber(qint64 number) { currentPeopleNumber_ = number; }
  bool isEnd() const { return isEnd_; }
  void setIsEnd(bool isEnd) { isEnd_ = isEnd; }
  WelfareStateEnum state() const { return state_; }
  void setState(WelfareStateEnum state) { state_ = state; }
  WelfareActivityTypeEnum type() const { return type_; }
  void setType(WelfareActivityTypeEnum type) { type_ = type; }
  std::shared_ptr<WelfareActivity> welfareActivity() const { return welfareActivity_; }
  void setWelfareActivity(std::shared_ptr<WelfareActivity> activity) { welfareActivity_ = std::move(activity); }

 private:
  QString welfareID_;
  QString coverImageUrl_;
  QString title_;
  qint64 peopleTotalNumber_ = 0;
  qint64 currentPeopleNumber_ = 0;
  bool isEnd_ = false;
  WelfareStateEnum state_ = WelfareStateEnum(0);
  WelfareActivityTypeEnum type_ = WelfareActivityTypeEnum(0);
  std::shared_ptr<WelfareActivity> welfareActivity_;
};
