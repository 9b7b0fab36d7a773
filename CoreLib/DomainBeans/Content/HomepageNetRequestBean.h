#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class HomepageNetRespondBean;

// The headline page's header; sends only the public parameters.
class HomepageNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(HomepageNetRequestBean)

 public:
  using Response = HomepageNetRespondBean;
  HomepageNetRequestBean() = default;
};
