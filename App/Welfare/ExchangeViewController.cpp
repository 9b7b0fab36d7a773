/*
 * Runs a prop exchange from the choice of a number to its outcome. loadHangView builds the widgets
 * and viewDidLoad wires them: the stepper writes exchangeCount_, which drives the price label and
 * the signal that enables both the join button and the exchange command. joinAction hands the
 * activity and the number to that command, whose values and errors both end in exchangeEnded. That
 * method hides the HUD, closes the popup and passes the outcome to the opener's matching block.
 */
#include "App/Welfare/ExchangeViewController.h"

#include "App/Welfare/WelfareCellStyle.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Welfare/WelfarePropExchangeNetRespondBean.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/ExchangeViewModel.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/PKYStepper.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// A free function because its result goes to the base class constructor, before any member of this
// class exists. It sets only the size; the other style fields keep their defaults.
HangViewController::HangViewStyle exchangePopupStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(ExchangeViewController::kPanelWidth, ExchangeViewController::kPanelHeight);
  return style;
}

constexpr int kStepperWidth = 156;
constexpr int kStepperHeight = 34;

Label* exchangeRowTitle(const QString& text) {
  auto* label = WelfareCellStyle::makeTextLabel(15, WelfareCellStyle::kTitleColor);
  label->setText(text);
  return label;
}
}  // namespace

ExchangeViewController::ExchangeViewController(QObject* parent) : HangViewController(exchangePopupStyle(), parent) {}

ExchangeViewController::~ExchangeViewController() = default;

void ExchangeViewController::loadHangView(QWidget* panel) {
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(24, 28, 24, 24);
  column->setSpacing(18);
  titleLabel_ = new Label(QStringLiteral("兑换道具"));
  titleLabel_->setFont(Font::system(18, QFont::Bold));
  titleLabel_->setTextColor(QColor(0x34, 0x34, 0x34));
  titleLabel_->setAlignment(Qt::AlignCenter);
  column->addWidget(titleLabel_);

  // An empty holder that reserves 156 x 34 points in the row; viewDidLoad places the stepper
  // inside it with the same two constants.
  numberView_ = new QWidget;
  numberView_->setFixedSize(kStepperWidth, kStepperHeight);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(exchangeRowTitle(QStringLiteral("兑换数量")));
  numberRow->addStretch(1);
  numberRow->addWidget(numberView_);
  column->addLayout(numberRow);

  exchangeLabel_ = new Label;
  exchangeLabel_->setFont(Font::system(18, QFont::Medium));
  exchangeLabel_->setTextColor(WelfareCellStyle::kBlueColor);
  exchangeLabel_->setAlignment(Qt::AlignRight);
  auto* priceRow = new QHBoxLayout;
  priceRow->addWidget(exchangeRowTitle(QStringLiteral("所需金币")));
  priceRow->addStretch(1);
  priceRow->addWidget(exchangeLabel_);
  column->addLayout(priceRow);
  column->addStretch(1);

  joinButton_ = new Button;
  joinButton_->setTitle(QStringLiteral("立即兑换"));
  joinButton_->setTitleFont(Font::system(16, QFont::Bold));
  joinButton_->setTitleColor(Qt::white);
  // The title stays white when disabled, as only the background changes with the state.
  joinButton_->setTitleColor(Qt::white, ControlStateDisabled);
  joinButton_->setFixedSize(200, 40);
  View::layer(joinButton_)->setCornerRadius(20);
  View::layer(joinButton_)->setMasksToBounds(true);
  column->addWidget(joinButton_, 0, Qt::AlignHCenter);
}

void ExchangeViewController::viewDidLoad() {
  // Must run first: the code below uses joinButton_ and numberView_, which loadHangView creates.
  HangViewController::viewDidLoad();
  exchangeViewModel_ = new ExchangeViewModel(this);

  hud_ = new ProgressHUD(view());
  // The coins may go the moment the exchange is sent: the popup waits for the answer.
  hud_->setHoldsScreen(true);

  joinButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { joinAction(); }, this);

  numberStepper_ = new PKYStepper(numberView_);
  numberStepper_->setGeometry(0, 0, kStepperWidth, kStepperHeight);
  numberStepper_->setCornerRadius(3);
  numberStepper_->setMinimum(0);
  // A starting limit, replaced by the viewModel_ observer below once there is an activity.
  numberStepper_->setMaximum(9);
  numberStepper_->setBorderColor(HexConvert::colorFromHexString(QStringLiteral("#CCCCCC")));
  numberStepper_->setLabelTextColor(HexConvert::colorFromHexString(QStringLiteral("#44B8FF")));
  numberStepper_->setButtonTextColor(HexConvert::colorFromHexString(QStringLiteral("#CCCCCC")), ControlStateNormal);
  // The callback is attached after this, so the starting value does not pass through it;
  // exchangeCount_ begins at 0 by its own initialiser.
  numberStepper_->setValue(0);
  numberStepper_->setValueChangedCallback([this](PKYStepper* stepper, float value) {
    // A float holds whole numbers exactly up to 16777216, well above kUnlimitedMaximum, so the
    // cast keeps them unchanged. This single write is what refreshes the price and the join
    // button.
    exchangeCount_.set(qint64(value));
    // A whole value prints without a decimal part.
    stepper->countLabel()->setText(QString::number(double(value)));
  });
  numberStepper_->setup();

  // The stepper stops at the props left, or at 9999 when they are without limit.
  viewModel_.observe(this, [this](const std::shared_ptr<WelfareActivity>& activity) {
    // Without an activity the starting limit stays.
    if (!activity) return;
    // With 3 props left the stepper runs from 0 to 3. The unlimited case is asked first, so the
    // remaining number is not read for it.
    numberStepper_->setMaximum(activity->isPropsNumberUnlimited() ? float(kUnlimitedMaximum)
                                                                  : float(activity->propRemainingNumber()));
  });

  // Join needs a number above 0; what the user owns is for the server to judge.
  validExchangeCountSignal_ = exchangeCount_.signal().map([](const qint64& count) { return count > 0; });
  // The command and the button follow the same signal, so they agree on when an exchange may
  // start.
  exchangeViewModel_->requestExchangeCommand().setEnabledSignal(validExchangeCountSignal_);
  OwnerBinding::bind(this, validExchangeCountSignal_).subscribe([this](const bool& valid) {
    joinButton_->setEnabled(valid);
    QColor background = HexConvert::colorFromHexString(valid ? QStringLiteral("#44B8FF") : QStringLiteral("#42B8FF"));
    if (!valid) background.setAlphaF(0.6f);
    View::setBackgroundColor(joinButton_, background);
  });

  exchangeCount_.observe(this, [this](const qint64& count) {
    // The price is read from the activity at each change of the count: 3 props at 20 coins show
    // 60. Without an activity the price counts as 0 and the label shows 0.
    const qint64 price = viewModel_.get() ? viewModel_.get()->propPrice() : 0;
    exchangeLabel_->setText(QString::number(count * price));
  });

  // The empty ErrorBean only fills the parameter; exchangeEnded does not examine it after a
  // success.
  OwnerBinding::bind(this, exchangeViewModel_->requestExchangeCommand().values())
      .subscribe([this](const ExchangeViewModel::Answer&) { exchangeEnded(true, ErrorBean()); });
  OwnerBinding::bind(this, exchangeViewModel_->requestExchangeCommand().errors()).subscribe([this](const ErrorBean& error) {
    exchangeEnded(false, error);
  });
}

void ExchangeViewController::viewWillLayoutSubviews() {
  HangViewController::viewWillLayoutSubviews();
  // hud_ is still null if a layout pass comes before viewDidLoad has created it. Raising it keeps
  // it above its sibling views.
  if (hud_) hud_->raise();
}

void ExchangeViewController::joinAction() {
  hud_->show(true);
  // This second ExchangeViewModel only carries the activity and the number to the command. It gets
  // no parent because the shared_ptr owns it, whereas exchangeViewModel_ belongs to the popup.
  auto input = std::make_shared<ExchangeViewModel>();
  input->setWelfareActivity(viewModel_.get());
  input->setPropNumber(exchangeCount_.get());
  // When the command does not start, no answer will come to exchangeEnded, so the HUD shown above
  // has to be hidden here.
  if (!exchangeViewModel_->requestExchangeCommand().execute(input)) hud_->hide(true);
}

void ExchangeViewController::exchangeEnded(bool succeeded, const ErrorBean& error) {
  hud_->hide(true);
  // Tested before the plain outcomes because a lost answer also arrives as an error and would
  // otherwise be reported through participateFieldBlock.
  if (!succeeded && error.isUnknownOutcome()) {
    // The coins may have gone: neither a success nor a failure to report, and no popup left open
    // with the number chosen to invite a second exchange. The opener shows what the server holds.
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
    // Copied into a local so that the lambda needs nothing from the popup once it has closed.
    const std::function<void()> unknown = participateUnknownOutcomeBlock();
    dismissHang([unknown] {
      if (unknown) unknown();
    });
    return;
  }
  // Read now: the popup may be gone when the blocks run.
  std::function<void()> success = participateSuccessBlock();
  std::function<void(const ErrorBean&)> failure = participateFieldBlock();
  // Captures copies and not this. At most one block runs, and one the opener did not set is
  // skipped.
  dismissHang([success, failure, succeeded, error] {
    if (succeeded) {
      if (success) success();
    } else if (failure) {
      failure(error);
    }
  });
}
