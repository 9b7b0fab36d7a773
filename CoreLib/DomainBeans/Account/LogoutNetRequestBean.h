#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class LogoutNetRespondBean;

// Logout on the server; sends only the public parameters.
class LogoutNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(LogoutNetRequestBean)

 public:
  using Response = LogoutNetRespondBean;
  LogoutNetRequestBean() = default;
};
