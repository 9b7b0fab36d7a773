#pragma once

#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QString>

class QVBoxLayout;
class VerifyCodeCountdown;
class VerifyCodeFormViewModel;

// The page the registration and the password reset pages share: a close button, a title, the phone,
// SMS-code and password fields bound to the page's VerifyCodeFormViewModel (every edit cut to the
// field's length and written back), the SMS-code button with its countdown, the show-password
// toggle and the messages when a field ends editing; the kit's KeyboardManager keeps the focused
// field, and the action a subclass names, above the keyboard.
// Subclasses add their own buttons under the fields (addActions) and decide what enables them.
class VerifyCodeFormViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr const char* kVerifyCodeTitle = "验证码";
  static constexpr const char* kVerifyCodeAgainTitle = "重新获取";
  static constexpr const char* kInvalidPhoneNumberText = "手机号不合法";
  static constexpr const char* kInvalidVerifyCodeText = "验证码不合法";
  static constexpr const char* kInvalidPasswordText = "密码不合法";
  static constexpr const char* kVerifyCodeFailedFormat = "获取验证码失败:%1";
  // The content's height on screens lower than this is kTallContentHeight, so the form still fits.
  static constexpr int kLowScreenHeight = 568;
  static constexpr int kTallContentHeight = 680;
  // The 640 x 1136-pixel phone (320 x 568 points) moves the title and the fields up.
  static constexpr int kSmallAppIconTop = 60;
  static constexpr int kSmallInputTop = 45;
  static constexpr int kAppIconTop = 80;
  static constexpr int kInputTop = 60;

  ~VerifyCodeFormViewController() override;

  // The login guide's shared model; held weakly.
  LoginGuideViewModel* loginGuideViewModel() const { return loginGuideViewModel_.data(); }
  void setLoginGuideViewModel(LoginGuideViewModel* model) { loginGuideViewModel_ = model; }

  // Starts the 59-second countdown (one at a time); the code button stays disabled while it runs.
  void startGetSecurityCodeCountdown();
  // The error HUD over the page.
  ProgressHUD* errorDisplayWithText(const QString& text);
  // The last one shown, until it has gone.
  ProgressHUD* lastErrorHUD() const { return lastErrorHUD_.data(); }

  // Seconds the countdown has left.
  qint64 timeout() const;
  bool verifyCodeButtonEnable() const { return verifyCodeButtonEnable_; }

  Button* closeButton() const { return closeButton_.data(); }
  TextField* phoneNumberTextField() const { return phoneNumberTextField_.data(); }
  TextField* verifyCodeTextField() const { return verifyCodeTextField_.data(); }
  TextField* passwordTextField() const { return passwordTextField_.data(); }
  Button* verifyCodeButton() const { return verifyCodeButton_.data(); }
  Button* securePasswordButton() const { return securePasswordButton_.data(); }
  Label* countdownLabel() const { return countdownLabel_.data(); }
  ScrollView* scrollView() const { return scrollView_.data(); }
  VerifyCodeCountdown* countdown() const { return countdown_; }
  // The content's height, the title's distance from the top and the fields' distance from the title.
  LayoutConstant* m_viewHeightLayout() const { return viewHeightLayout_.data(); }
  LayoutConstant* appIconViewLayout() const { return appIconViewLayout_.data(); }
  LayoutConstant* inputViewLayout() const { return inputViewLayout_.data(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  VerifyCodeFormViewController(QString title, QObject* parent);

  virtual VerifyCodeFormViewModel* formViewModel() const = 0;
  // Adds the page's own rows under the fields.
  virtual void addActions(QVBoxLayout* layout) = 0;
  // One of the inputs changed: the page's action button follows.
  virtual void inputsChanged() {}

  // Empties the three fields and the view model's values, stops the countdown at its next tick,
  // hides the seconds and hides the password again.
  void resetForm();
  // Shows or hides the password in clear (the toggle selected means shown).
  void setPasswordShown(bool shown);
  // Closes the keyboard through the application's keyboard manager.
  void closeKeyboard();
  // While a field has the keyboard, `action` (the page's main button) stays above it with the field.
  void keepVisibleWithFields(QWidget* action);
  // Begins or ends the analytics page view "<prefix><class name>".
  void logPageView(const QString& prefix, bool begin);
  // A blue button of the page's main action.
  static Button* makeActionButton(const QString& title);

 private:
  void buildForm();
  void bindField(TextField* field, void (VerifyCodeFormViewModel::*set)(const QString&),
                 QString (VerifyCodeFormViewModel::*get)() const);
  void fieldEnded(TextField* field);
  void refreshVerifyCodeButton();

  QString pageTitle_;
  QPointer<LoginGuideViewModel> loginGuideViewModel_;
  VerifyCodeCountdown* countdown_ = nullptr;
  bool verifyCodeButtonEnable_ = false;
  // Between will-appear and will-disappear. A field that ends editing because the page leaves (its
  // text emptied, the keyboard closed) says nothing.
  bool onScreen_ = false;

  QPointer<ProgressHUD> lastErrorHUD_;
  QPointer<ScrollView> scrollView_;
  QPointer<Button> closeButton_;
  QPointer<Label> titleLabel_;
  QPointer<TextField> phoneNumberTextField_;
  QPointer<TextField> verifyCodeTextField_;
  QPointer<TextField> passwordTextField_;
  QPointer<Button> verifyCodeButton_;
  QPointer<Button> securePasswordButton_;
  QPointer<Label> countdownLabel_;
  QPointer<LayoutConstant> viewHeightLayout_;
  QPointer<LayoutConstant> appIconViewLayout_;
  QPointer<LayoutConstant> inputViewLayout_;
};
