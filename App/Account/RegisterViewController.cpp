/*
 * Builds the lower part of the register form and joins it to the view model and the login guide.
 * addActions must have made the buttons before viewDidLoad wires them. Registration and Weibo
 * login are two commands with the same path: the HUD shows while one runs, then success closes the
 * guide and runs a stored block, or failure shows the error text. The typed phone number and
 * password pass through the guide's model as the page appears and disappears.
 */
#include "App/Account/RegisterViewController.h"

#include "App/Share/ShareWeibo.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "CoreLib/ViewModels/RegisterViewModel.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMCheckBoxView.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QColor kRegisterInk(0x66, 0x66, 0x66);
const QColor kRegisterBlue(0x52, 0xBF, 0xFF);
constexpr int kCheckBoxSide = 18;
constexpr int kRegisterAuthButtonSize = 44;

Button* linkButton(const QString& title, const QColor& color, int pixelSize) {
  auto* button = new Button;
  button->setTitle(title);
  button->setTitleColor(color);
  button->setTitleFont(Font::system(pixelSize));
  return button;
}
}  // namespace

// The view model is a QObject child of the page and is deleted with it. It is made after the base
// constructor has run, so formViewModel has nothing valid to return before that.
RegisterViewController::RegisterViewController(QObject* parent)
    : VerifyCodeFormViewController(QStringLiteral("注册"), parent), viewModel_(new RegisterViewModel(this)) {}

RegisterViewController::~RegisterViewController() = default;

// Gives the base form the same model that the commands here use, so phone number, code and
// password live in one place.
VerifyCodeFormViewModel* RegisterViewController::formViewModel() const { return viewModel_; }

void RegisterViewController::addActions(QVBoxLayout* layout) {
  layout->addSpacing(14);
  auto* agreementRow = new QHBoxLayout;
  agreementRow->setSpacing(6);
  // An empty holder that keeps an 18-point place in the row; viewDidLoad puts the check box inside
  // it.
  agreementOptView_ = new QWidget;
  agreementOptView_->setFixedSize(kCheckBoxSide, kCheckBoxSide);
  agreementRow->addWidget(agreementOptView_);
  auto* agreementText = new Label(QStringLiteral("我已阅读并同意"));
  agreementText->setFont(Font::system(13));
  agreementText->setTextColor(kRegisterInk);
  agreementRow->addWidget(agreementText);
  agreementButton_ = linkButton(QStringLiteral("《用户协议》"), kRegisterBlue, 13);
  agreementRow->addWidget(agreementButton_);
  agreementRow->addStretch(1);
  layout->addLayout(agreementRow);

  layout->addSpacing(20);
  registerButton_ = makeActionButton(QStringLiteral("注册"));
  layout->addWidget(registerButton_);

  layout->addSpacing(8);
  loginButton_ = linkButton(QStringLiteral("已有账号？去登录"), kRegisterBlue, 14);
  loginButton_->setFixedHeight(36);
  layout->addWidget(loginButton_);

  layout->addSpacing(24);
  auto* otherWays = new Label(QStringLiteral("其他方式登录"));
  otherWays->setFont(Font::system(13));
  otherWays->setTextColor(kRegisterInk);
  otherWays->setAlignment(Qt::AlignHCenter);
  layout->addWidget(otherWays);
  layout->addSpacing(10);
  auto* thirdPartyRow = new QHBoxLayout;
  thirdPartyRow->addStretch(1);
  // WeChat and QQ have no desktop kit: their buttons stay hidden and without pictures.
  wechatAuthButton_ = new Button;
  weiboAuthButton_ = new Button;
  weiboAuthButton_->setImage(Image::imageNamed(QStringLiteral("weibo_login.png")));
  qqAuthButton_ = new Button;
  for (Button* button : {wechatAuthButton_.data(), weiboAuthButton_.data(), qqAuthButton_.data()}) {
    button->setFixedSize(kRegisterAuthButtonSize, kRegisterAuthButtonSize);
    thirdPartyRow->addWidget(button);
  }
  thirdPartyRow->addStretch(1);
  layout->addLayout(thirdPartyRow);
  auto* weiboName = new Label(QStringLiteral("新浪微博"));
  weiboName->setFont(Font::system(12));
  weiboName->setTextColor(kRegisterInk);
  weiboName->setAlignment(Qt::AlignHCenter);
  layout->addSpacing(4);
  layout->addWidget(weiboName);
}

void RegisterViewController::viewDidLoad() {
  hud_ = new ProgressHUD(view());
  VerifyCodeFormViewController::viewDidLoad();
  keepVisibleWithFields(registerButton_);
  // Sina Weibo is the only other account offered.
  wechatAuthButton_->hide();
  qqAuthButton_->hide();
  setTitle(QStringLiteral("注册"));
  webViewController_ = qobject_cast<WebViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("WebActivity")));
  // Kept by the page and shown again for every reading of the agreement.
  if (webViewController_) webViewController_->setParent(this);

  checkBoxView_ = new NMCheckBoxView(Image::imageNamed(QString::fromLatin1(kCheckBoxOnImage)),
                                     Image::imageNamed(QString::fromLatin1(kCheckBoxOffImage)), true, agreementOptView_);
  checkBoxView_->setGeometry(QRect(QPoint(0, 0), agreementOptView_->size()));
  QPointer<RegisterViewController> self(this);
  checkBoxView_->rac_checkedSignal().subscribe([self](bool) {
    if (self) self->inputsChanged();
  });

  closeButton()->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        // The reset waits for the guide to close, so viewWillDisappear still finds the typed text
        // and can store it. The page may be destroyed by then, hence the QPointer.
        QPointer<RegisterViewController> page(this);
        closeGuide([page] {
          if (page) page->resetViewController();
        });
      },
      this);
  loginButton_->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        // The guide switches at once and this page leaves (saving what was typed) before the reset.
        if (LoginGuideViewModel* guide = loginGuideViewModel()) guide->setPageEnum(LoginGuidePageEnumLogin);
        resetViewController();
      },
      this);
  // The inputs are not checked here: inputsChanged keeps the button disabled while one of them is
  // invalid or the box is unticked.
  registerButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { viewModel_->requestRegisterCommand().execute(); },
                             this);
  weiboAuthButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { startWeiboLogin(); }, this);
  agreementButton_->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        if (!webViewController_) return;
        webViewController_->setWebURL(AppLayerConstant::UserAgreementURL());
        presentViewController(webViewController_, true);
      },
      this);

  // These observers only show the HUD. Hiding it is left to the values and errors handlers below,
  // because showExecuting ignores false.
  viewModel_->requestRegisterCommand().executing().observe(this, [this](bool executing) { showExecuting(executing); });
  viewModel_->requestOAuthRegisterCommand().executing().observe(this, [this](bool executing) { showExecuting(executing); });
  viewModel_->requestRegisterCommand().values().subscribe([self](const std::shared_ptr<LoginNetRespondBean>&) {
    if (!self) return;
    self->hud_->hide(true);
    // Copies the block into the closure, so it can still run if the page is destroyed along with
    // the guide.
    self->closeGuide([block = self->registerSuccessBlock_] {
      if (block) block();
    });
  });
  viewModel_->requestOAuthRegisterCommand().values().subscribe([self](const std::shared_ptr<LoginNetRespondBean>& user) {
    if (!self) return;
    self->hud_->hide(true);
    // The captured shared pointer keeps the user record alive until the guide has closed and the
    // block has received it.
    self->closeGuide([block = self->oauthSuccessBlock_, user] {
      if (block) block(user);
    });
  });
  auto failed = [self](const ErrorBean& error) {
    if (!self) return;
    self->hud_->hide(true);
    self->errorDisplayWithText(error.localizedDescription());
  };
  viewModel_->requestRegisterCommand().errors().subscribe(failed);
  viewModel_->requestOAuthRegisterCommand().errors().subscribe(failed);
  // Sets the button's first state, now that the check box exists and can be read.
  inputsChanged();
}

// A widget added later stacks above the HUD, so each layout pass raises it again. The check covers
// a pass that comes before viewDidLoad has made it.
void RegisterViewController::viewWillLayoutSubviews() {
  VerifyCodeFormViewController::viewWillLayoutSubviews();
  if (hud_) hud_->raise();
}

// The fields are filled from what the view model holds after taking the guide's values, so screen
// and model agree. Without a guide they are not refilled here.
void RegisterViewController::viewWillAppear(bool animated) {
  VerifyCodeFormViewController::viewWillAppear(animated);
  if (LoginGuideViewModel* guide = loginGuideViewModel()) {
    viewModel_->setPhoneNumber(guide->phonenumber());
    phoneNumberTextField()->setText(viewModel_->phoneNumber());
    viewModel_->setPassword(guide->password());
    passwordTextField()->setText(viewModel_->password());
    setPasswordShown(guide->showPassword());
  }
  verifyCodeButton()->setTitle(QString::fromUtf8(kVerifyCodeTitle));
  logPageView(QString::fromUtf8(kPageViewPrefix), true);
}

// Reads the fields themselves, not the view model. The selected state of the password button
// stands for a shown password, which viewWillAppear restores with setPasswordShown.
void RegisterViewController::viewWillDisappear(bool animated) {
  VerifyCodeFormViewController::viewWillDisappear(animated);
  if (LoginGuideViewModel* guide = loginGuideViewModel()) {
    guide->setPhonenumber(phoneNumberTextField()->text());
    guide->setPassword(passwordTextField()->text());
    guide->setShowPassword(securePasswordButton()->isSelected());
  }
  closeKeyboard();
  logPageView(QString::fromUtf8(kPageViewPrefix), false);
}

// Works out the whole condition again on each change: a valid phone number, code and password with
// the box unticked still disable the button. A call before the button exists does nothing, and a
// missing check box counts as unticked.
void RegisterViewController::inputsChanged() {
  if (!registerButton_) return;
  signUpActive_ = viewModel_->isPhoneNumberValid() && viewModel_->isVerifyCodeValid() && viewModel_->isPasswordValid() &&
                  checkBoxView_ && checkBoxView_->checked();
  registerButton_->setEnabled(signUpActive_);
}

void RegisterViewController::resetViewController() { resetForm(); }

// The sign-on object is shared and can outlive the page, so its success block holds a QPointer.
// Both blocks are set before the sign-on starts, so its outcome finds them in place.
void RegisterViewController::startWeiboLogin() {
  ShareWeibo& weibo = ShareWeibo::sharedInstance();
  QPointer<RegisterViewController> self(this);
  weibo.setSsoSuccessBlock([self](ShareWeibo& signedOn) {
    if (!self) return;
    self->viewModel_->setUid(signedOn.usid());
    self->viewModel_->setToken(signedOn.accessToken());
    self->viewModel_->setDatasource(QStringLiteral(""));
    self->hud_->show(true);
    self->viewModel_->requestOAuthRegisterCommand().execute();
  });
  // The sign-on shows its own failure toast; the page stays as it is.
  weibo.setSsoFailedBlock([](const ErrorBean&) {});
  weibo.ssoWeiboWithViewController(this);
}

void RegisterViewController::showExecuting(bool executing) {
  if (!executing) return;
  hud_->show(true);
  closeKeyboard();
}

// The presenter does the dismissing, so the whole guide goes and not just this page. The block
// runs at once when nothing presented the page, otherwise it is handed to the dismissal.
void RegisterViewController::closeGuide(std::function<void()> after) {
  ViewController* presenter = presentingViewController();
  if (!presenter) {
    Log::line(QStringLiteral("RegisterViewController: no login guide on screen to close"));
    if (after) after();
    return;
  }
  presenter->dismissViewControllerAnimated(true, std::move(after));
}
