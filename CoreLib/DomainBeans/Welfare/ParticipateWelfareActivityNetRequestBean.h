/*
 * Holds the id of the activity to join and names the bean for the answer.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class ParticipateWelfareActivityNetRespondBean;

// Takes part in a giveaway.
class ParticipateWelfareActivityNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(ParticipateWelfareActivityNetRequestBean)

 public:
  using Response = ParticipateWelfareActivityNetRespondBean;
  // Being explicit, this keeps a bare QString from turning into a request by implicit conversion.
  explicit ParticipateWelfareActivityNetRequestBean(QString activityId);

  QString activityId() const { return activityId_; }

 private:
  QString activityId_;
};
