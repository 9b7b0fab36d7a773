// Stand-in until the real page lands: the register page of the login guide, with the guide's API
// and a login button that asks the guide for the login page.
#pragma once

#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

class LoginNetRespondBean;

class RegisterViewController : public ViewController {
  Q_OBJECT
 public:
  using OauthSuccessBlock = std::function<void(const std::shared_ptr<LoginNetRespondBean>& user)>;

  explicit RegisterViewController(QObject* parent = nullptr);

  void setLoginGuideViewModel(LoginGuideViewModel* model);
  void setRegisterSuccessBlock(std::function<void()> block) { registerSuccessBlock_ = std::move(block); }
  void setOauthSuccessBlock(OauthSuccessBlock block) { oauthSuccessBlock_ = std::move(block); }

  Button* loginButton() const { return loginButton_.data(); }

  void viewDidLoad() override;

 private:
  QPointer<LoginGuideViewModel> loginGuideViewModel_;
  std::function<void()> registerSuccessBlock_;
  OauthSuccessBlock oauthSuccessBlock_;
  QPointer<Button> loginButton_;
};
