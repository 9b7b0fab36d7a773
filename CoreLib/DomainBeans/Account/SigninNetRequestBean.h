#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class SigninNetRespondBean;

// The daily sign-in; sends only the public parameters.
class SigninNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(SigninNetRequestBean)

 public:
  using Response = SigninNetRespondBean;
  SigninNetRequestBean() = default;
};
