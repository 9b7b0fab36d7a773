/*
 * Carries just the user's id; the bean has no field for a time or a duration.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class UserOnlineTimeReportNetRespondBean;

// An online-time point of a user.
class UserOnlineTimeReportNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(UserOnlineTimeReportNetRequestBean)

 public:
  using Response = UserOnlineTimeReportNetRespondBean;
  explicit UserOnlineTimeReportNetRequestBean(QString userId);

  QString userId() const { return userId_; }

 private:
  QString userId_;
};
