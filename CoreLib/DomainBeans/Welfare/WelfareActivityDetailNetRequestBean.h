/*
 * Carries the id of the wanted activity and names, through Response, the bean for its details.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class WelfareActivityDetailNetRespondBean;

// One welfare activity.
class WelfareActivityDetailNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(WelfareActivityDetailNetRequestBean)

 public:
  using Response = WelfareActivityDetailNetRespondBean;
  explicit WelfareActivityDetailNetRequestBean(QString activityId);

  QString activityId() const { return activityId_; }

 private:
  QString activityId_;
};
