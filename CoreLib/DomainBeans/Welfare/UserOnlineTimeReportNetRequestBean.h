#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// An online-time point of a user.
class UserOnlineTimeReportNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(UserOnlineTimeReportNetRequestBean)

 public:
  explicit UserOnlineTimeReportNetRequestBean(QString userId);

  QString userId() const { return userId_; }

 private:
  QString userId_;
};
