#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

// Logout on the server; sends only the public parameters.
class LogoutNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(LogoutNetRequestBean)

 public:
  LogoutNetRequestBean() = default;
};
