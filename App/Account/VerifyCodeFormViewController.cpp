/*
 * Runs a scrolling form with a phone number, an SMS code and a password, and keeps its widgets,
 * the view model and the resend countdown in step. Typed text goes into the view model and comes
 * back as the model holds it; the model's observables then refresh the buttons. The countdown
 * writes its seconds into the model too, so the code button depends on model state alone. Input is
 * checked when a field loses focus, and messages go through errorDisplayWithText(). buildForm()
 * has to run before the rest of viewDidLoad(), which uses the widgets it makes.
 */
#include "App/Account/VerifyCodeFormViewController.h"

#include "App/Account/VerifyCodeCountdown.h"
#include "App/Widgets/ErrorHUD.h"
#include "CoreLib/ViewModels/AccountInputRules.h"
#include "CoreLib/ViewModels/VerifyCodeFormViewModel.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QColor kFormInk(0x33, 0x33, 0x33);
const QColor kFormHint(0x99, 0x99, 0x99);
const QColor kFormBlue(0x52, 0xBF, 0xFF);
const QColor kFormLine(0xE0, 0xE4, 0xE8);
constexpr int kSideMargin = 30;
constexpr int kFormRowHeight = 48;
constexpr int kCodeButtonWidth = 96;
constexpr int kCodeButtonHeight = 32;

// A field row: the field (and what sits right of it) over a hairline.
QWidget* inputRow(TextField* field, QWidget* trailing = nullptr) {
  auto* row = new QWidget;
  row->setFixedHeight(kFormRowHeight);
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(field, 1);
  if (trailing) line->addWidget(trailing, 0, Qt::AlignVCenter);
  // The field and the trailing widget come in without a parent; adding their line to the row's
  // column makes Qt give them the row as theirs.
  column->addLayout(line, 1);
  auto* hairline = new QWidget;
  hairline->setFixedHeight(1);
  View::setBackgroundColor(hairline, kFormLine);
  column->addWidget(hairline);
  return row;
}

TextField* makeInputField(const QString& placeholder, KeyboardType keyboard) {
  auto* field = new TextField;
  field->setPlaceholder(placeholder);
  field->setPlaceholderColor(kFormHint);
  field->setTextColor(kFormInk);
  field->setFont(Font::system(16));
  field->setKeyboardType(keyboard);
  field->setClearButtonMode(TextFieldViewModeWhileEditing);
  return field;
}

}  // namespace

// The countdown is a child of the controller and is deleted with it, which is why its blocks can
// capture plain `this`.
VerifyCodeFormViewController::VerifyCodeFormViewController(QString title, QObject* parent)
    : ViewController(parent), pageTitle_(std::move(title)), countdown_(new VerifyCodeCountdown(this)) {}

VerifyCodeFormViewController::~VerifyCodeFormViewController() = default;

void VerifyCodeFormViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::white);
  buildForm();

  const int screenHeight = DeviceProfile::current().screenHeight();
  // On a screen lower than kLowScreenHeight the content gets a fixed height of its own and the
  // page scrolls; otherwise the content is as high as the screen.
  viewHeightLayout_->setConstant(screenHeight < kLowScreenHeight ? kTallContentHeight : screenHeight);
  if (DeviceProfile::current().isSmallPhone()) {
    appIconViewLayout_->setConstant(kSmallAppIconTop);
    inputViewLayout_->setConstant(kSmallInputTop);
  }
  countdownLabel_->hide();

  VerifyCodeFormViewModel* model = formViewModel();
  bindField(phoneNumberTextField_, &VerifyCodeFormViewModel::setPhoneNumber, &VerifyCodeFormViewModel::phoneNumber);
  bindField(verifyCodeTextField_, &VerifyCodeFormViewModel::setVerifyCode, &VerifyCodeFormViewModel::verifyCode);
  bindField(passwordTextField_, &VerifyCodeFormViewModel::setPassword, &VerifyCodeFormViewModel::password);
  // The phone number also decides whether a code can be requested, so of the three fields only
  // this one refreshes the code button. The countdown refreshes that button but leaves
  // inputsChanged() alone, as it is not an input.
  model->phoneNumberObservable().observe(this, [this](const QString&) { refreshVerifyCodeButton(); inputsChanged(); });
  model->verifyCodeObservable().observe(this, [this](const QString&) { inputsChanged(); });
  model->passwordObservable().observe(this, [this](const QString&) { inputsChanged(); });
  model->countdownObservable().observe(this, [this](qint64) { refreshVerifyCodeButton(); });

  QPointer<VerifyCodeFormViewController> self(this);
  // No context object is passed here, unlike in the observers above, so the closure checks for
  // itself that the page still exists.
  model->requestVerifyCodeCommand().errors().subscribe([self](const ErrorBean& error) {
    if (self) self->errorDisplayWithText(QString::fromUtf8(kVerifyCodeFailedFormat).arg(error.localizedDescription()));
  });

  countdown_->setTickBlock([this](qint64 seconds) {
    // A tick brings 59 down to 1, never 0, so the model's countdown keeps the code button
    // disabled. After the last tick the model still holds 1: the ended block changes only the
    // title, and the button comes back half a second later, when the idle block sets 0 and hides
    // the label.
    formViewModel()->setCountdown(seconds);
    countdownLabel_->show();
    countdownLabel_->setText(QStringLiteral("%1s").arg(seconds));
  });
  countdown_->setEndedBlock([this] { verifyCodeButton_->setTitle(QString::fromUtf8(kVerifyCodeAgainTitle)); });
  countdown_->setIdleBlock([this] {
    formViewModel()->setCountdown(0);
    countdownLabel_->hide();
  });

  verifyCodeButton_->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        // The countdown starts without waiting for the answer to the request. A failed request
        // shows its message through the subscription above and the count runs on.
        formViewModel()->requestVerifyCodeCommand().execute();
        startGetSecurityCodeCountdown();
        verifyCodeTextField_->becomeFirstResponder();
      },
      this);
  securePasswordButton_->addTarget(
      ControlEventTouchUpInside, [this](Control*) { setPasswordShown(!securePasswordButton_->isSelected()); }, this);

}

void VerifyCodeFormViewController::buildForm() {
  const int width = DeviceProfile::current().screenWidth();
  scrollView_ = new ScrollView(view());
  scrollView_->setShowsHorizontalScrollIndicator(false);
  QWidget* content = scrollView_->contentView();
  // The constant's callback turns a height into the scroll view's content size; the width is the
  // screen's at the time the form is built.
  viewHeightLayout_ = new LayoutConstant(this, DeviceProfile::current().screenHeight(), [this, width](qreal height) {
    scrollView_->setContentSize(QSizeF(width, height));
  });

  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(kSideMargin, DeviceProfile::current().statusBarHeight(), kSideMargin, 0);
  layout->setSpacing(0);

  closeButton_ = new Button(content);
  closeButton_->setImage(Image::imageNamed(QStringLiteral("popup_close.png")));
  closeButton_->setFixedSize(44, 44);
  auto* closeRow = new QHBoxLayout;
  // The negative margin cancels most of the layout's side margin: 30 - 30 + 8 puts the button 8
  // points from the content's left edge.
  closeRow->setContentsMargins(-kSideMargin + 8, 4, 0, 0);
  closeRow->addWidget(closeButton_);
  closeRow->addStretch(1);
  layout->addLayout(closeRow);

  auto* iconTop = new QSpacerItem(0, kAppIconTop, QSizePolicy::Minimum, QSizePolicy::Fixed);
  layout->addSpacerItem(iconTop);
  appIconViewLayout_ = new LayoutConstant(this, kAppIconTop, [layout, iconTop](qreal top) {
    // Qt does not notice a spacer that changes after it was added, so the layout has to be
    // invalidated for the new height to take effect. The layout owns the spacer; the constant only
    // keeps a pointer to it.
    iconTop->changeSize(0, qRound(top), QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->invalidate();
  });
  titleLabel_ = new Label(pageTitle_);
  titleLabel_->setFont(Font::system(28, QFont::Bold));
  titleLabel_->setTextColor(kFormBlue);
  titleLabel_->setAlignment(Qt::AlignHCenter);
  layout->addWidget(titleLabel_);

  auto* inputTop = new QSpacerItem(0, kInputTop, QSizePolicy::Minimum, QSizePolicy::Fixed);
  layout->addSpacerItem(inputTop);
  inputViewLayout_ = new LayoutConstant(this, kInputTop, [layout, inputTop](qreal top) {
    inputTop->changeSize(0, qRound(top), QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->invalidate();
  });

  phoneNumberTextField_ = makeInputField(QStringLiteral("请输入手机号"), KeyboardTypeNumberPad);
  layout->addWidget(inputRow(phoneNumberTextField_));

  verifyCodeTextField_ = makeInputField(QStringLiteral("请输入验证码"), KeyboardTypeNumberPad);
  // Button and label share one rectangle inside this fixed box, which a box layout could not give
  // them. The label is created second and so is stacked above the button.
  auto* codeBox = new QWidget;
  codeBox->setFixedSize(kCodeButtonWidth, kCodeButtonHeight);
  verifyCodeButton_ = new Button(codeBox);
  verifyCodeButton_->setGeometry(0, 0, kCodeButtonWidth, kCodeButtonHeight);
  verifyCodeButton_->setTitle(QString::fromUtf8(kVerifyCodeTitle));
  verifyCodeButton_->setTitleColor(kFormBlue);
  verifyCodeButton_->setDimsWhenDisabled(true);
  verifyCodeButton_->setTitleFont(Font::system(14));
  View::layer(verifyCodeButton_)->setCornerRadius(kCodeButtonHeight / 2.0);
  View::layer(verifyCodeButton_)->setBorderWidth(1);
  View::setBorderColor(verifyCodeButton_, kFormBlue);
  // The seconds lie over the button while it waits.
  countdownLabel_ = new Label(codeBox);
  countdownLabel_->setGeometry(0, 0, kCodeButtonWidth, kCodeButtonHeight);
  countdownLabel_->setAlignment(Qt::AlignHCenter);
  countdownLabel_->setFont(Font::system(14));
  countdownLabel_->setTextColor(Qt::white);
  View::setBackgroundColor(countdownLabel_, kFormHint);
  View::layer(countdownLabel_)->setCornerRadius(kCodeButtonHeight / 2.0);
  View::layer(countdownLabel_)->setMasksToBounds(true);
  layout->addWidget(inputRow(verifyCodeTextField_, codeBox));

  passwordTextField_ = makeInputField(QStringLiteral("请输入6-16位密码"), KeyboardTypeASCIICapable);
  passwordTextField_->setSecureTextEntry(true);
  securePasswordButton_ = new Button;
  // The title names what a tap will do: unselected means the password is hidden and offers to show
  // it, selected means the reverse. setPasswordShown() keeps the two in step.
  securePasswordButton_->setTitle(QStringLiteral("显示"));
  securePasswordButton_->setTitle(QStringLiteral("隐藏"), ControlStateSelected);
  securePasswordButton_->setTitleColor(kFormHint);
  securePasswordButton_->setTitleFont(Font::system(14));
  securePasswordButton_->setFixedSize(48, kCodeButtonHeight);
  layout->addWidget(inputRow(passwordTextField_, securePasswordButton_));

  // Called before the stretch, so what it adds to the layout sits right below the password row and
  // the spare height stays at the bottom.
  addActions(layout);
  layout->addStretch(1);
}

void VerifyCodeFormViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  onScreen_ = true;
}

void VerifyCodeFormViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  onScreen_ = false;
}

void VerifyCodeFormViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  scrollView_->setGeometry(view()->rect());
  viewHeightLayout_->apply();
}

void VerifyCodeFormViewController::bindField(TextField* field, void (VerifyCodeFormViewModel::*set)(const QString&),
                                             QString (VerifyCodeFormViewModel::*get)() const) {
  field->addTarget(
      ControlEventEditingChanged,
      [this, field, set, get](Control*) {
        // A composition in progress is left alone; the cut acts on what the input method commits.
        if (field->hasMarkedText()) return;
        VerifyCodeFormViewModel* model = formViewModel();
        (model->*set)(field->text());
        // The model may keep less than was typed, so its value is read back and the field follows
        // it. The field is written only when the two differ, which leaves it untouched on an
        // ordinary keystroke.
        const QString cut = (model->*get)();
        if (field->text() != cut) field->setText(cut);
      },
      this);
  field->addTarget(ControlEventEditingDidEnd, [this, field](Control*) { fieldEnded(field); }, this);
}

void VerifyCodeFormViewController::fieldEnded(TextField* field) {
  // Leaving the page can end editing as well; once it has begun to disappear, unfinished input
  // brings up no message.
  if (!onScreen_) return;
  const QString text = field->text();
  if (field == phoneNumberTextField_) {
    if (!AccountInputRules::isPhoneNumberPresent(text) || !AccountInputRules::isPhoneNumberComplete(text))
      errorDisplayWithText(QString::fromUtf8(kInvalidPhoneNumberText));
  } else if (field == verifyCodeTextField_) {
    if (!AccountInputRules::isVerifyCodeValid(text)) errorDisplayWithText(QString::fromUtf8(kInvalidVerifyCodeText));
  } else if (field == passwordTextField_) {
    if (!AccountInputRules::isPasswordValid(text)) errorDisplayWithText(QString::fromUtf8(kInvalidPasswordText));
  }
}

void VerifyCodeFormViewController::refreshVerifyCodeButton() {
  VerifyCodeFormViewModel* model = formViewModel();
  // Both conditions have to hold: a valid number with 59 seconds left gives a disabled button, and
  // the same number at 0 gives an enabled one.
  verifyCodeButtonEnable_ = model->isPhoneNumberValid() && model->countdown() == 0;
  if (verifyCodeButton_) verifyCodeButton_->setEnabled(verifyCodeButtonEnable_);
}

void VerifyCodeFormViewController::startGetSecurityCodeCountdown() { countdown_->start(); }

// This can be one ahead of the label, because a tick lowers the count before it shows the value it
// read: while the label says "59s" this already returns 58.
qint64 VerifyCodeFormViewController::timeout() const { return countdown_->timeout(); }

ProgressHUD* VerifyCodeFormViewController::errorDisplayWithText(const QString& text) {
  lastErrorHUD_ = ErrorHUD::show(view(), text);
  return lastErrorHUD_.data();
}

void VerifyCodeFormViewController::resetForm() {
  for (TextField* field : {phoneNumberTextField_.data(), verifyCodeTextField_.data(), passwordTextField_.data()}) {
    if (field) field->setText(QString());
  }
  // The view model follows the fields, so an emptied field never leaves an old value enabling a button.
  VerifyCodeFormViewModel* model = formViewModel();
  model->setPhoneNumber(QString());
  model->setVerifyCode(QString());
  model->setPassword(QString());
  // The model and the label are reset here because stop() only zeroes the remaining seconds. A
  // countdown in progress ends with its next tick, which still runs the ended block and then the
  // idle block.
  model->setCountdown(0);
  if (countdownLabel_) countdownLabel_->hide();
  countdown_->stop();
  setPasswordShown(false);
}

// Button and field change together here, so a tap can tell the current state from the button
// alone. Both have to exist, so call it only after buildForm().
void VerifyCodeFormViewController::setPasswordShown(bool shown) {
  securePasswordButton_->setSelected(shown);
  passwordTextField_->setSecureTextEntry(!shown);
}

void VerifyCodeFormViewController::closeKeyboard() { KeyboardManager::sharedManager().resignFirstResponder(); }

void VerifyCodeFormViewController::keepVisibleWithFields(QWidget* action) {
  // Registered for all three fields, since any of them may have the focus when the keyboard covers
  // the action.
  for (TextField* field : {phoneNumberTextField_.data(), verifyCodeTextField_.data(), passwordTextField_.data()})
    KeyboardManager::setKeptVisibleWith(field, action);
}

void VerifyCodeFormViewController::logPageView(const QString& prefix, bool begin) {
  // metaObject() is virtual, so the name is that of the object's actual class. Begin and end need
  // the same prefix to produce the same page name.
  const QString name = prefix + QString::fromLatin1(metaObject()->className());
  begin ? SocialKits::analyticsKit().beginLogPageView(name) : SocialKits::analyticsKit().endLogPageView(name);
}

Button* VerifyCodeFormViewController::makeActionButton(const QString& title) {
  auto* button = new Button;
  button->setTitle(title);
  button->setTitleColor(Qt::white);
  button->setTitleFont(Font::system(17, QFont::Medium));
  button->setFixedHeight(44);
  View::setBackgroundColor(button, kFormBlue);
  // Half the fixed height of 44, which makes the ends round; change the two together.
  View::layer(button)->setCornerRadius(22);
  button->setDimsWhenDisabled(true);
  return button;
}
