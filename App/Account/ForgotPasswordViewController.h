#pragma once

#include "App/Account/VerifyCodeFormViewController.h"

#include <QPointer>

class ForgotPasswordViewModel;

// The password reset page ("ForgotPasswordActivity"), presented by the login page without
// animation over the login guide: phone number, SMS code and the new password. A reset that
// succeeds says so and closes the page; the close button closes it at once. The phone number comes
// from the guide's model and goes back to it when the page leaves, with an empty password.
class ForgotPasswordViewController : public VerifyCodeFormViewController {
  Q_OBJECT
 public:
  static constexpr const char* kPageViewPrefix = "修改密码页_";
  static constexpr const char* kResetSucceededText = "密码修改成功";
  static constexpr const char* kResetFailedFormat = "密码修改失败:%1";
  static constexpr double kToastSeconds = 2.0;

  explicit ForgotPasswordViewController(QObject* parent = nullptr);
  ~ForgotPasswordViewController() override;

  ForgotPasswordViewModel* viewModel() const { return viewModel_; }
  bool resetPasswordActive() const { return resetPasswordActive_; }
  Button* resetPasswordButton() const { return resetPasswordButton_.data(); }
  // The last error HUD shown.
  ProgressHUD* hud() const { return lastErrorHUD(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 protected:
  VerifyCodeFormViewModel* formViewModel() const override;
  void addActions(QVBoxLayout* layout) override;
  void inputsChanged() override;

 private:
  ForgotPasswordViewModel* viewModel_;
  bool resetPasswordActive_ = false;
  QPointer<Button> resetPasswordButton_;
};
