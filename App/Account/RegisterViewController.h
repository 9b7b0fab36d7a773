#pragma once

#include "App/Account/VerifyCodeFormViewController.h"
#include "App/Web/WebViewController.h"
#include "Platform/UI/NMCheckBoxView.h"

#include <QPointer>

#include <functional>
#include <memory>

class LoginNetRespondBean;
class RegisterViewModel;

// The login guide's register page ("RegisterActivity"): phone number, SMS code and password, the
// user agreement (ticked at the start; unticked, nothing can be registered), the registration, and
// the login with Sina Weibo instead. A success closes the whole guide and then runs its block. The
// login button asks the guide for the login page. What the user typed travels through the guide's
// model each time the page leaves and comes back.
class RegisterViewController : public VerifyCodeFormViewController {
  Q_OBJECT
 public:
  using OauthSuccessBlock = std::function<void(const std::shared_ptr<LoginNetRespondBean>& user)>;

  static constexpr const char* kPageViewPrefix = "注册页_";
  static constexpr const char* kCheckBoxOnImage = "checkbox_on_h.png";
  static constexpr const char* kCheckBoxOffImage = "checkbox_off_n.png";

  explicit RegisterViewController(QObject* parent = nullptr);
  ~RegisterViewController() override;

  // Run after the guide has closed: a registration, a Weibo login with the answered user record.
  void setRegisterSuccessBlock(std::function<void()> block) { registerSuccessBlock_ = std::move(block); }
  void setOauthSuccessBlock(OauthSuccessBlock block) { oauthSuccessBlock_ = std::move(block); }

  RegisterViewModel* viewModel() const { return viewModel_; }
  bool signUpActive() const { return signUpActive_; }

  // Empties the fields, stops the countdown at its next tick and hides the password again.
  void resetViewController();

  NMCheckBoxView* checkBoxView() const { return checkBoxView_.data(); }
  QWidget* agreementOptView() const { return agreementOptView_.data(); }
  Button* agreementButton() const { return agreementButton_.data(); }
  Button* registerButton() const { return registerButton_.data(); }
  Button* loginButton() const { return loginButton_.data(); }
  Button* weiboAuthButton() const { return weiboAuthButton_.data(); }
  Button* wechatAuthButton() const { return wechatAuthButton_.data(); }
  Button* qqAuthButton() const { return qqAuthButton_.data(); }
  ProgressHUD* hud() const { return hud_.data(); }
  WebViewController* webViewController() const { return webViewController_.data(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewWillLayoutSubviews() override;

 protected:
  VerifyCodeFormViewModel* formViewModel() const override;
  void addActions(QVBoxLayout* layout) override;
  void inputsChanged() override;

 private:
  void startWeiboLogin();
  // Closes the guide, then runs `after`.
  void closeGuide(std::function<void()> after);
  void showExecuting(bool executing);

  RegisterViewModel* viewModel_;
  std::function<void()> registerSuccessBlock_;
  OauthSuccessBlock oauthSuccessBlock_;
  bool signUpActive_ = false;

  QPointer<WebViewController> webViewController_;
  QPointer<ProgressHUD> hud_;
  QPointer<NMCheckBoxView> checkBoxView_;
  QPointer<QWidget> agreementOptView_;
  QPointer<Button> agreementButton_;
  QPointer<Button> registerButton_;
  QPointer<Button> loginButton_;
  QPointer<Button> wechatAuthButton_;
  QPointer<Button> weiboAuthButton_;
  QPointer<Button> qqAuthButton_;
};
