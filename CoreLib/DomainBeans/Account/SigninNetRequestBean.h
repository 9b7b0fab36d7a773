#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// The daily sign-in; sends only the public parameters.
class SigninNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(SigninNetRequestBean)

 public:
  SigninNetRequestBean() = default;
};
