#pragma once

#include "App/Shell/ScreenPlaceholder.h"

#include <functional>
#include <memory>

class LoginNetRespondBean;

// The login guide, presented by the login gate when nobody is logged in. After a login or a
// registration it dismisses itself and then calls the matching block.
// Placeholder until the screen is built: keep the members below, the login gate sets them.
class LoginGuideViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  using OauthSuccessBlock = std::function<void(const std::shared_ptr<LoginNetRespondBean>& user)>;

  explicit LoginGuideViewController(QObject* parent = nullptr)
      : ScreenPlaceholder(QStringLiteral("LoginGuideActivity"), parent) {}

  void setOauthSuccessBlock(OauthSuccessBlock block) { oauthSuccessBlock_ = std::move(block); }
  void setLoginGuideLoginSuccessBlock(std::function<void()> block) { loginSuccessBlock_ = std::move(block); }
  void setLoginGuideRegisterSuccessBlock(std::function<void()> block) { registerSuccessBlock_ = std::move(block); }
  OauthSuccessBlock oauthSuccessBlock() const { return oauthSuccessBlock_; }
  std::function<void()> loginGuideLoginSuccessBlock() const { return loginSuccessBlock_; }
  std::function<void()> loginGuideRegisterSuccessBlock() const { return registerSuccessBlock_; }

 private:
  OauthSuccessBlock oauthSuccessBlock_;
  std::function<void()> loginSuccessBlock_;
  std::function<void()> registerSuccessBlock_;
};
