/*
 * Declares a request that carries a star's id and names, through Response, the type that answers
 * it.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class StarHomePageDetailNetRespondBean;

// The star's home page.
class StarHomePageDetailNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(StarHomePageDetailNetRequestBean)

 public:
  using Response = StarHomePageDetailNetRespondBean;
  // Explicit, so that a plain string is not silently converted into a request.
  explicit StarHomePageDetailNetRequestBean(QString starId);

  QString starId() const { return starId_; }

 private:
  QString starId_;
};
