#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

class DeclaredObject;
class LoginNetRespondBean;

// Operations sent through the engine and the real HTTP layer to the sample server. A login stores
// the user for the public parameters (userId and token), as the login session does.
class RoundTripFixture : public SampleServerFixture {
 protected:
  static constexpr const char* kStarId = "5a3c9e1d7b2f40c8e6d19a47";
  static constexpr const char* kFanId = "5a3c9e1d7b2f40c8e6d10001";

  void SetUp() override;

  struct Answer {
    std::shared_ptr<BaseModel> bean;
    std::optional<ErrorBean> error;
  };
  Answer send(std::shared_ptr<DeclaredObject> bean);

  // The answer, which must be a success of class T.
  template <class T>
  std::shared_ptr<T> ok(std::shared_ptr<DeclaredObject> bean) {
    const Answer answer = send(std::move(bean));
    EXPECT_FALSE(answer.error) << (answer.error ? QString("%1 %2").arg(answer.error->errorCode()).arg(answer.error->errorMessage()).toStdString() : std::string());
    auto typed = std::dynamic_pointer_cast<T>(answer.bean);
    EXPECT_TRUE(typed) << "answer of another class";
    return typed;
  }
  // The failure, which must be one.
  ErrorBean failure(std::shared_ptr<DeclaredObject> bean);

  // Logs in through the engine (phone and password) and keeps the user for later requests.
  std::shared_ptr<LoginNetRespondBean> loginAs(const QString& phone, const QString& password = QStringLiteral("123456"));
  void logout();
};
