/*
 * Runs the log-in page from typed input or a Weibo sign-on through to closing the guide. Edits go
 * to the view model, whose values and validity come back to the fields and the button; its two
 * commands run the requests and report through shared handlers. The widgets are built in loadView,
 * the view model and bindings follow in viewDidLoad, and the layout pass places the blocks from
 * three adjustable constants. The guide's model carries the typed text only across appearances: it
 * is read in viewWillAppear and written in viewWillDisappear.
 */
#include "App/Account/LoginViewController.h"

#include "App/Account/ForgotPasswordViewController.h"
#include "App/Share/ShareWeibo.h"
#include "App/Widgets/ErrorHUD.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/ViewModels/LoginGuideViewModel.h"
#include "CoreLib/ViewModels/LoginViewModel.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

namespace {
const QColor kLoginAccent(0x52, 0xBF, 0xFF);
const QColor kLoginLineColor(0xDD, 0xDD, 0xDD);
const QColor kHintColor(0x99, 0x99, 0x99);
const QColor kTextColor(0x34, 0x34, 0x34);
constexpr int kLoginSideInset = 30;
constexpr int kAppIconSize = 80;
constexpr int kInputRowHeight = 50;
constexpr int kSecureButtonWidth = 44;
constexpr int kLoginButtonTop = 30;
constexpr int kLoginButtonHeight = 44;
constexpr int kLinkRowTop = 10;
constexpr int kLinkRowHeight = 30;
// Must hold everything buildContent places in the block: the buttons span 40 to 84 and the name
// under them 88 to 106, which leaves 4 of the 110 points.
constexpr int kThirdPartyHeight = 110;
constexpr int kThirdPartyBottom = 20;
constexpr int kLoginAuthButtonSize = 44;
// What the page's messages answer: a log-in. The phone's warning and a refusal are both answers to
// the last 登录 (or Weibo log-in), so each takes the place of the one before (ProgressHUD's turns).
const QString kLogInMessageKey = QStringLiteral("LoginViewController.logIn");

// The line comes back without a geometry; the caller places it, and the parent owns it.
QWidget* hairline(QWidget* parent) {
  auto* line = new QWidget(parent);
  View::setBackgroundColor(line, kLoginLineColor);
  return line;
}

// Holds only what both inputs share. Keyboard type, return key, secure entry and geometry are set
// by the caller.
TextField* inputField(QWidget* parent, const QString& placeholder) {
  auto* field = new TextField(parent);
  field->setPlaceholder(placeholder);
  field->setPlaceholderColor(kHintColor);
  field->setTextColor(kTextColor);
  field->setFont(Font::system(16));
  field->setClearButtonMode(TextFieldViewModeWhileEditing);
  return field;
}

Button* linkRowButton(QWidget* parent, const QString& title) {
  auto* button = new Button(parent);
  button->setTitle(title);
  button->setTitleColor(kHintColor);
  button->setTitleColor(kTextColor, ControlStateHighlighted);
  button->setTitleFont(Font::system(14));
  return button;
}
}  // namespace

LoginViewController::LoginViewController(QObject* parent) : ViewController(parent) {}

LoginViewController::~LoginViewController() = default;

// Held through a QPointer and not owned, so each use tests it for null.
void LoginViewController::setLoginGuideViewModel(LoginGuideViewModel* model) { loginGuideViewModel_ = model; }

// The class name is read at run time through the meta-object, which gives
// "登录页_LoginViewController" for this class. The begin and end calls of the analytics both take the
// name from here, so they match.
QString LoginViewController::pageViewName() const {
  return QStringLiteral("登录页_%1").arg(QString::fromLatin1(metaObject()->className()));
}

// Only creates the widgets. The content view gets its size in viewDidLayoutSubviews, once
// viewDidLoad has made the layout constants.
void LoginViewController::loadView() {
  auto* root = new QWidget;
  View::setBackgroundColor(root, Qt::white);
  setView(root);
  auto* scroll = new ScrollView(root);
  scroll->setGeometry(root->rect());
  View::pinToSuperviewEdges(scroll);
  scroll->setShowsVerticalScrollIndicator(false);
  scrollView_ = scroll;
  auto* content = new QWidget(scroll->contentView());
  contentView_ = content;
  buildContent(content);
}

// Parts inside the input block and the third-party block are placed here once, from the screen's
// width; the blocks themselves are placed by each layout pass. Both blocks are as wide as the
// screen less two side insets, so a change to the inset or to the layout's width formula has to
// keep the two in step.
void LoginViewController::buildContent(QWidget* content) {
  auto* close = new Button(content);
  // The grey cross: the white one of the dark screens would vanish on this white page.
  close->setImage(Image::imageNamed(QStringLiteral("popup_close.png")));
  closeButton_ = close;

  auto* icon = new ImageView(content);
  icon->setImage(Image::imageNamed(QStringLiteral("about.png")));
  icon->setContentMode(ViewContentModeScaleAspectFit);
  appIconView_ = icon;

  auto* input = new QWidget(content);
  inputView_ = input;
  phoneNumberTextField_ = inputField(input, QStringLiteral("请输入手机号"));
  phoneNumberTextField_->setKeyboardType(KeyboardTypeNumberPad);
  phoneNumberTextField_->setReturnKeyType(ReturnKeyNext);
  passwordTextField_ = inputField(input, QStringLiteral("请输入6-16位密码"));
  passwordTextField_->setSecureTextEntry(true);
  passwordTextField_->setKeyboardType(KeyboardTypeASCIICapable);
  passwordTextField_->setReturnKeyType(ReturnKeyDone);
  auto* secure = new Button(input);
  secure->setTitle(QStringLiteral("显示"));
  secure->setTitle(QStringLiteral("隐藏"), ControlStateSelected);
  secure->setTitleColor(kLoginAccent);
  secure->setTitleFont(Font::system(14));
  securePasswordButton_ = secure;
  // On a screen 320 points wide this is 260: the password field takes 216 and the show button the
  // last 44. The phone field keeps the full width.
  const int width = DeviceProfile::current().screenWidth() - 2 * kLoginSideInset;
  phoneNumberTextField_->setGeometry(0, 0, width, kInputRowHeight);
  // The line lies on the last point of its row, at y 49 here and 99 for the second row, so it
  // stays inside the block's 100 points.
  hairline(input)->setGeometry(0, kInputRowHeight - 1, width, 1);
  passwordTextField_->setGeometry(0, kInputRowHeight, width - kSecureButtonWidth, kInputRowHeight);
  secure->setGeometry(width - kSecureButtonWidth, kInputRowHeight, kSecureButtonWidth, kInputRowHeight);
  hairline(input)->setGeometry(0, 2 * kInputRowHeight - 1, width, 1);

  auto* login = new Button(content);
  login->setTitle(QStringLiteral("登录"));
  login->setTitleColor(Qt::white);
  login->setTitleFont(Font::system(17, QFont::Medium));
  View::layer(login)->setCornerRadius(kLoginButtonHeight / 2.0);
  View::setBackgroundColor(login, kLoginAccent);
  login->setDimsWhenDisabled(true);
  // Disabled from the start; updateLoginButton enables it once the page is appearing and the input
  // is valid.
  login->setEnabled(false);
  loginButton_ = login;
  registerButton_ = linkRowButton(content, QStringLiteral("注册账号"));
  forgotPasswordButton_ = linkRowButton(content, QStringLiteral("忘记密码?"));

  auto* thirdParty = new QWidget(content);
  thirdPartyLoginView_ = thirdParty;
  auto* other = new Label(QStringLiteral("其他方式登录"), thirdParty);
  other->setFont(Font::system(13));
  other->setTextColor(kHintColor);
  other->setAlignment(Qt::AlignHCenter);
  // With a width of 260 the caption spans 80 to 180 and the lines on either side run from 0 to 75
  // and from 185 to 260, so 5 points stay free at each end of the caption.
  other->setGeometry((width - 100) / 2, 0, 100, 20);
  hairline(thirdParty)->setGeometry(0, 10, (width - 110) / 2, 1);
  hairline(thirdParty)->setGeometry((width + 110) / 2, 10, (width - 110) / 2, 1);
  // Takes the button's centre, not its left edge. The three centres at one sixth, one half and
  // five sixths of the width space the buttons evenly; an empty name leaves a button without a
  // picture.
  auto authButton = [thirdParty](const QString& image, int centreX) {
    auto* button = new Button(thirdParty);
    if (!image.isEmpty()) button->setImage(Image::imageNamed(image));
    button->setGeometry(centreX - kLoginAuthButtonSize / 2, 40, kLoginAuthButtonSize, kLoginAuthButtonSize);
    return button;
  };
  // WeChat and QQ have no desktop kit: their buttons stay hidden and without pictures.
  wechatAuthButton_ = authButton(QString(), width / 6);
  weiboAuthButton_ = authButton(QStringLiteral("weibo_login.png"), width / 2);
  qqAuthButton_ = authButton(QString(), width * 5 / 6);
  auto* weiboName = new Label(QStringLiteral("新浪微博"), thirdParty);
  weiboName->setFont(Font::system(12));
  weiboName->setTextColor(kHintColor);
  weiboName->setAlignment(Qt::AlignHCenter);
  weiboName->setGeometry(width / 2 - 40, 40 + kLoginAuthButtonSize + 4, 80, 18);
}

// The order matters: the bindings at the end use the view model and the widgets, so the view must
// be loaded and the view model made before them. Handlers capture a QPointer and test it, so one
// that runs after the page is gone does nothing.
void LoginViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // Weibo is the only other account a person can log in with here.
  wechatAuthButton_->hide();
  qqAuthButton_->hide();

  const DeviceProfile profile = DeviceProfile::current();
  QPointer<LoginViewController> self(this);
  // Handed to all three constants. It ignores the value it receives because the layout pass reads
  // every constant again itself.
  auto relayout = [self](qreal) {
    if (self) self->viewDidLayoutSubviews();
  };
  // A screen 480 points tall gets content of 680 and scrolls; one of exactly 568 is not below the
  // limit and keeps its own height.
  viewHeightLayout_ = new LayoutConstant(
      this, profile.screenHeight() < kSmallScreenHeight ? kSmallScreenContentHeight : profile.screenHeight(), relayout);
  appIconViewLayout_ = new LayoutConstant(this, profile.isSmallPhone() ? kAppIconTopSmallPhone : kAppIconTop, relayout);
  inputViewLayout_ = new LayoutConstant(this, profile.isSmallPhone() ? kInputTopSmallPhone : kInputTop, relayout);

  viewModel_ = new LoginViewModel(this);
  hud_ = new ProgressHUD(view());

  auto* reset = Storyboard::storyboardWithName(QStringLiteral("Main"))
                    .instantiateViewControllerWithIdentifier(QStringLiteral("ForgotPasswordActivity"));
  // A null result of the cast covers both a missing page and one of another class. In either case
  // showForgotPassword later does nothing.
  forgotPasswordViewController_ = qobject_cast<ForgotPasswordViewController*>(reset);
  if (forgotPasswordViewController_) {
    // Kept by this page between its presentations.
    forgotPasswordViewController_->setParent(this);
  } else {
    delete reset;
  }

  closeButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self) self->closeGuide({});
      },
      this);
  registerButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        // Only writes the wish into the shared model; the guide observes it and makes the
        // transition.
        if (self && self->loginGuideViewModel_) self->loginGuideViewModel_->setPageEnum(LoginGuidePageEnumRegister);
      },
      this);
  forgotPasswordButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self) self->showForgotPassword();
      },
      this);
  securePasswordButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Selected means that the password is readable, so the new state is the opposite of the
        // old one and secure entry is its inverse. viewWillAppear and viewWillDisappear rely on
        // the same meaning.
        const bool shown = !self->securePasswordButton_->isSelected();
        self->securePasswordButton_->setSelected(shown);
        self->passwordTextField_->setSecureTextEntry(!shown);
      },
      this);
  loginButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self) self->viewModel_->requestLoginCommand().execute();
      },
      this);
  weiboAuthButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self) self->startWeiboLogin();
      },
      this);

  bindInputs();
  bindCommands();
  // Both fields and the login button under them ride above the keyboard together.
  KeyboardManager::setKeptVisibleWith(inputView_, loginButton_);
}

// Ties each field to the view model in both directions. The circle ends because a value is written
// back only where it differs from the field's text.
void LoginViewController::bindInputs() {
  QPointer<LoginViewController> self(this);
  // An edit sets the view model; its cut value comes back into the field. A composition still in
  // progress is left alone: the cut acts on what the input method commits.
  auto follow = [self](TextField* field, void (LoginViewModel::*set)(const QString&)) {
    // The setter comes in as a member pointer, so one handler serves both fields.
    field->addTarget(
        ControlEventEditingChanged,
        [self, set](Control* sender) {
          auto* edited = static_cast<TextField*>(sender);
          if (!self || edited->hasMarkedText()) return;
          (self->viewModel_.data()->*set)(edited->text());
        },
        self);
  };
  follow(phoneNumberTextField_, &LoginViewModel::setPhoneNumber);
  follow(passwordTextField_, &LoginViewModel::setPassword);
  // Makes the observer for one field. It guards the field with its own QPointer and skips a
  // composition in progress, since replacing the text then would disturb the input method.
  auto showCut = [self](TextField* field) {
    return [self, field = QPointer<TextField>(field)](const QString& value) {
      if (self && field && !field->hasMarkedText() && field->text() != value) field->setText(value);
    };
  };
  viewModel_->phoneNumberObservable().observe(this, showCut(phoneNumberTextField_));
  viewModel_->passwordObservable().observe(this, showCut(passwordTextField_));
  // The delivered value is not used: validity is only one of the conditions, and updateLoginButton
  // reads them all afresh.
  viewModel_->loginActive().observe(this, [self](const bool&) {
    if (self) self->updateLoginButton();
  });

  phoneNumberTextField_->addTarget(
      ControlEventEditingDidEnd,
      [self](Control*) {
        // Leaving the screen takes the focus too; that is no reason to warn.
        if (!self || self->appearanceState() != Appeared) return;
        if (!LoginViewModel::isCompletePhoneNumber(self->phoneNumberTextField_->text()))
          self->errorHUDDisplayWithText(QStringLiteral("手机号不合法"));
      },
      this);
  // The phone field's Next key passes the focus on to the password; the password's Done key below
  // closes the keyboard.
  phoneNumberTextField_->addTarget(
      ControlEventEditingDidEndOnExit,
      [self](Control*) {
        if (self) self->passwordTextField_->becomeFirstResponder();
      },
      this);
  passwordTextField_->addTarget(
      ControlEventEditingDidEndOnExit,
      [self](Control*) {
        if (self) self->closeKeyboard();
      },
      this);
}

// Connects the password and Weibo commands to the page. Both share the handlers for execution and
// failure; they differ on success, where the Weibo one passes the user on.
void LoginViewController::bindCommands() {
  QPointer<LoginViewController> self(this);
  // The end of an execution only refreshes the button. Hiding the HUD is left to the value and
  // error handlers, so a new outcome added to a command must hide it as well.
  auto executingChanged = [self](const bool& executing) {
    if (!self) return;
    self->updateLoginButton();
    if (!executing) return;
    // A Weibo log-in has already shown the HUD before its command executes, so the test keeps it
    // from being shown twice.
    if (self->hud_ && !self->hud_->isShowing()) self->hud_->show(true);
    self->closeKeyboard();
  };
  viewModel_->requestLoginCommand().executing().observe(this, executingChanged);
  viewModel_->requestOAuthLoginCommand().executing().observe(this, executingChanged);

  auto failed = [self](const ErrorBean& error) {
    if (!self) return;
    // The page stays open after a failure, with its input untouched for another try.
    SimpleToast::showWithText(error.localizedDescription(), kFailureToastSeconds, kLogInMessageKey);
    if (self->hud_) self->hud_->hide(true);
  };
  viewModel_->requestLoginCommand().values().subscribe([self](const std::shared_ptr<LoginNetRespondBean>&) {
    if (!self) return;
    if (self->hud_) self->hud_->hide(true);
    // The block is copied into the completion, which therefore needs nothing from the page by the
    // time the dismissal ends.
    self->closeGuide([block = self->loginSuccessBlock_] {
      if (block) block();
    });
  });
  viewModel_->requestLoginCommand().errors().subscribe(failed);
  viewModel_->requestOAuthLoginCommand().values().subscribe([self](const std::shared_ptr<LoginNetRespondBean>& user) {
    if (!self) return;
    // The completion also holds the shared pointer, which keeps the user alive until the block has
    // received it.
    self->closeGuide([block = self->oauthSuccessBlock_, user] {
      if (block) block(user);
    });
    if (self->hud_) self->hud_->hide(true);
  });
  viewModel_->requestOAuthLoginCommand().errors().subscribe(failed);
}

// Signs on with Weibo first and then logs in with the account that comes back. The blocks are set
// before the sign-on starts, so its outcome finds them in place; they live in a shared instance
// that can outlast this page, hence the guarded pointer.
void LoginViewController::startWeiboLogin() {
  ShareWeibo& weibo = ShareWeibo::sharedInstance();
  QPointer<LoginViewController> self(this);
  weibo.setSsoSuccessBlock([self](ShareWeibo& signedOn) {
    if (!self) return;
    // The account's id and token go into the view model before the command executes, as execute
    // itself is given no arguments.
    self->viewModel_->setUid(signedOn.usid());
    self->viewModel_->setToken(signedOn.accessToken());
    self->viewModel_->setDatasource(QString(""));
    if (self->hud_) self->hud_->show(true);
    self->viewModel_->requestOAuthLoginCommand().execute();
  });
  // The sign-on service shows its own toast.
  weibo.setSsoFailedBlock([](const ErrorBean&) {});
  weibo.ssoWeiboWithViewController(this);
}

void LoginViewController::showForgotPassword() {
  if (!forgotPasswordViewController_) return;
  // Handed over before each presentation, so the reset page has the current guide model by the
  // time it appears.
  forgotPasswordViewController_->setLoginGuideViewModel(loginGuideViewModel_);
  presentViewController(forgotPasswordViewController_, false);
}

// The single place that decides the button's state, called whenever one of its conditions may have
// changed. It needs the page to be appearing or on screen, valid input and no password log-in in
// progress.
void LoginViewController::updateLoginButton() {
  if (!loginButton_ || !viewModel_) return;
  const bool enabled = followsLoginActive_ && viewModel_->loginActive().get() &&
                       !viewModel_->requestLoginCommand().executing().get();
  loginButton_->setEnabled(enabled);
}

// An empty function is allowed and means that nobody waits for the end, as with the close button.
void LoginViewController::closeGuide(std::function<void()> then) {
  // The guide is this page's container; it was presented, so its presenter ends the presentation.
  ViewController* guide = parentViewController() ? parentViewController() : this;
  ViewController* presenter = guide->presentingViewController();
  // Without a presentation there is nothing to dismiss, so the continuation runs at once and a
  // success is still reported.
  if (!presenter) {
    if (then) then();
    return;
  }
  presenter->dismissViewControllerAnimated(true, std::move(then));
}

// Goes through the shared manager, so the caller need not know which field has the focus.
void LoginViewController::closeKeyboard() { KeyboardManager::sharedManager().resignFirstResponder(); }

void LoginViewController::errorHUDDisplayWithText(const QString& text) { ErrorHUD::show(view(), text, kLogInMessageKey); }

// Restores the page from the guide's model; without one, both texts are empty and the password is
// hidden.
void LoginViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  const QString phone = loginGuideViewModel_ ? loginGuideViewModel_->phonenumber() : QString();
  const QString password = loginGuideViewModel_ ? loginGuideViewModel_->password() : QString();
  const bool showPassword = loginGuideViewModel_ && loginGuideViewModel_->showPassword();
  phoneNumberTextField_->setText(phone);
  passwordTextField_->setText(password);
  securePasswordButton_->setSelected(showPassword);
  passwordTextField_->setSecureTextEntry(!showPassword);
  // The view model is set directly as well as the fields, so its validity does not depend on an
  // edit event.
  viewModel_->setPhoneNumber(phone);
  viewModel_->setPassword(password);
  SocialKits::analyticsKit().beginLogPageView(pageViewName());
  // Turned on only after the view model holds the restored input, so the button goes straight to
  // the state that fits it.
  followsLoginActive_ = true;
  updateLoginButton();
}

// The order matters: the input is saved to the guide's model before the fields are emptied,
// otherwise empty texts would be carried to the next appearance.
void LoginViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (loginGuideViewModel_) {
    loginGuideViewModel_->setPhonenumber(phoneNumberTextField_->text());
    loginGuideViewModel_->setPassword(passwordTextField_->text());
    loginGuideViewModel_->setShowPassword(securePasswordButton_->isSelected());
  }
  phoneNumberTextField_->setText(QString(""));
  passwordTextField_->setText(QString(""));
  // From here the button stays disabled, whatever the view model or a command still reports, until
  // the page appears again.
  followsLoginActive_ = false;
  updateLoginButton();
  closeKeyboard();
  SocialKits::analyticsKit().endLogPageView(pageViewName());
}

// Stacks the blocks from the top down, each one starting from the end of the one above. With
// constants of 667, 80 and 60, the icon spans 80 to 160, the inputs 220 to 320 and the login
// button 350 to 394, and the links start at 404.
void LoginViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // A pass that comes before viewDidLoad has made the constants has no heights to work with and
  // leaves.
  if (!contentView_ || !viewHeightLayout_) return;
  const int width = view()->width();
  const int height = qRound(viewHeightLayout_->constant());
  // The width follows the view but the height follows the constant, so the content can be taller
  // than the view and scroll.
  contentView_->setGeometry(0, 0, width, height);
  scrollView_->setContentSize(QSizeF(width, height));
  closeButton_->setGeometry(6, DeviceProfile::current().statusBarHeight() + 4, 44, 44);
  const int iconTop = qRound(appIconViewLayout_->constant());
  appIconView_->setGeometry((width - kAppIconSize) / 2, iconTop, kAppIconSize, kAppIconSize);
  const int inputTop = iconTop + kAppIconSize + qRound(inputViewLayout_->constant());
  inputView_->setGeometry(kLoginSideInset, inputTop, width - 2 * kLoginSideInset, 2 * kInputRowHeight);
  // QRect's bottom() is top plus height minus 1, so the 1 is added back: inputs from 220 with a
  // height of 100 give 319 + 1 + 30 = 350.
  const int loginTop = inputView_->geometry().bottom() + 1 + kLoginButtonTop;
  loginButton_->setGeometry(kLoginSideInset, loginTop, width - 2 * kLoginSideInset, kLoginButtonHeight);
  const int linksTop = loginTop + kLoginButtonHeight + kLinkRowTop;
  // Both link buttons reach 8 points beyond the side insets: at a width of 375 they span 22 to 102
  // and 273 to 353.
  registerButton_->setGeometry(kLoginSideInset - 8, linksTop, 80, kLinkRowHeight);
  forgotPasswordButton_->setGeometry(width - kLoginSideInset - 80 + 8, linksTop, 80, kLinkRowHeight);
  // Measured from the bottom of the content, not from the links, so spare height falls between the
  // two: a content height of 667 puts the top at 537.
  thirdPartyLoginView_->setGeometry(kLoginSideInset, height - kThirdPartyBottom - kThirdPartyHeight,
                                    width - 2 * kLoginSideInset, kThirdPartyHeight);
  // The HUD covers everything the page shows.
  if (hud_) hud_->raise();
}
