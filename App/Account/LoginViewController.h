#pragma once

#include "App/Account/ForgotPasswordViewController.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "CoreLib/ViewModels/LoginViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>

class LoginNetRespondBean;

// The login page of the login guide: phone and password, or Sina Weibo. The login button is enabled
// while both inputs are valid and no login runs; a login runs behind the page's HUD, and a success
// closes the whole guide and then runs the success block. What is typed goes to the guide's model
// when the page leaves the screen and comes back from it when the page appears, so it travels to
// the register page and back. The content scrolls up over the keyboard while a field has the focus.
// Instantiate from "Main" ("LoginActivity"); the guide sets the model and the two blocks.
class LoginViewController : public ViewController {
  Q_OBJECT
 public:
  using OauthSuccessBlock = std::function<void(const std::shared_ptr<LoginNetRespondBean>& user)>;

  // The content's height on screens less tall than this many points.
  static constexpr int kSmallScreenHeight = 568;
  static constexpr int kSmallScreenContentHeight = 680;
  // On the 320 x 568 phone the icon and the input block sit higher.
  static constexpr int kAppIconTop = 80;
  static constexpr int kAppIconTopSmallPhone = 60;
  static constexpr int kInputTop = 60;
  static constexpr int kInputTopSmallPhone = 45;
  static constexpr double kFailureToastSeconds = 2.0;

  explicit LoginViewController(QObject* parent = nullptr);
  ~LoginViewController() override;

  void setLoginGuideViewModel(LoginGuideViewModel* model);
  LoginGuideViewModel* loginGuideViewModel() const { return loginGuideViewModel_.data(); }
  void setLoginSuccessBlock(std::function<void()> block) { loginSuccessBlock_ = std::move(block); }
  void setOauthSuccessBlock(OauthSuccessBlock block) { oauthSuccessBlock_ = std::move(block); }

  // Made when the view loads; null before.
  LoginViewModel* viewModel() const { return viewModel_.data(); }
  ProgressHUD* hud() const { return hud_.data(); }
  ForgotPasswordViewController* forgotPasswordViewController() const { return forgotPasswordViewController_.data(); }
  TextField* phoneNumberTextField() const { return phoneNumberTextField_.data(); }
  TextField* passwordTextField() const { return passwordTextField_.data(); }
  Button* securePasswordButton() const { return securePasswordButton_.data(); }
  Button* closeButton() const { return closeButton_.data(); }
  Button* loginButton() const { return loginButton_.data(); }
  Button* registerButton() const { return registerButton_.data(); }
  Button* forgotPasswordButton() const { return forgotPasswordButton_.data(); }
  Button* wechatAuthButton() const { return wechatAuthButton_.data(); }
  Button* weiboAuthButton() const { return weiboAuthButton_.data(); }
  Button* qqAuthButton() const { return qqAuthButton_.data(); }
  QWidget* thirdPartyLoginView() const { return thirdPartyLoginView_.data(); }
  ScrollView* scrollView() const { return scrollView_.data(); }
  // The content's height, the icon's distance from the top and the input block's from the icon.
  LayoutConstant* m_viewHeightLayout() const { return viewHeightLayout_.data(); }
  LayoutConstant* appIconViewLayout() const { return appIconViewLayout_.data(); }
  LayoutConstant* inputViewLayout() const { return inputViewLayout_.data(); }

  // A warning HUD on the page ("erroneous_mark.png" and the text), gone after 1.5 s.
  void errorHUDDisplayWithText(const QString& text);

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void buildContent(QWidget* content);
  void bindInputs();
  void bindCommands();
  void startWeiboLogin();
  void showForgotPassword();
  void updateLoginButton();
  // Ends the guide's presentation, animated, then runs `then`.
  void closeGuide(std::function<void()> then);
  void closeKeyboard();
  void keyboardWillMove(bool shown, int keyboardHeight);
  QString pageViewName() const;

  QPointer<LoginGuideViewModel> loginGuideViewModel_;
  std::function<void()> loginSuccessBlock_;
  OauthSuccessBlock oauthSuccessBlock_;
  QPointer<LoginViewModel> viewModel_;
  QPointer<ProgressHUD> hud_;
  QPointer<ForgotPasswordViewController> forgotPasswordViewController_;
  // Between will-appear and will-disappear the login button follows validity and execution.
  bool followsLoginActive_ = false;

  QPointer<ScrollView> scrollView_;
  QPointer<QWidget> contentView_;
  QPointer<ImageView> appIconView_;
  QPointer<QWidget> inputView_;
  QPointer<TextField> phoneNumberTextField_;
  QPointer<TextField> passwordTextField_;
  QPointer<Button> securePasswordButton_;
  QPointer<Button> closeButton_;
  QPointer<Button> loginButton_;
  QPointer<Button> registerButton_;
  QPointer<Button> forgotPasswordButton_;
  QPointer<Button> wechatAuthButton_;
  QPointer<Button> weiboAuthButton_;
  QPointer<Button> qqAuthButton_;
  QPointer<QWidget> thirdPartyLoginView_;
  QPointer<LayoutConstant> viewHeightLayout_;
  QPointer<LayoutConstant> appIconViewLayout_;
  QPointer<LayoutConstant> inputViewLayout_;
};
