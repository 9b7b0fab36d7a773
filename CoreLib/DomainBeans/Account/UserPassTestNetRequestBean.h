#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LoginNetRespondBean;

// Reports that the user passed the quiz; sends only the public parameters.
class UserPassTestNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(UserPassTestNetRequestBean)

 public:
  using Response = LoginNetRespondBean;
  UserPassTestNetRequestBean() = default;
};
