#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// The star's home page.
class StarHomePageDetailNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(StarHomePageDetailNetRequestBean)

 public:
  explicit StarHomePageDetailNetRequestBean(QString starId);

  QString starId() const { return starId_; }

 private:
  QString starId_;
};
