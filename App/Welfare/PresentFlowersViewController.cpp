/*
 * Turns a stepper's number into a gift request. The stepper's callback writes flowersCount_, whose
 * observer writes validFlowersCount_, whose observer in turn enables and colours the send button.
 * join() hands the count to the view model's command, and the answer comes back through the two
 * subscriptions made in viewDidLoad. The observed user record feeds showOwnFlowers, which sets
 * both the text and the stepper's upper limit. The widgets from loadHangView must exist once the
 * base's viewDidLoad returns, because they are used from there on without a null check.
 */
#include "App/Welfare/PresentFlowersViewController.h"

#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/PopupButtons.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Welfare/GivePropNetRespondBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/PropCodeEnum.h"
#include "CoreLib/Services/Session/FirstGivePropUserInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/PresentViewModel.h"
#include "Platform/UI/AttributedString.h"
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
HangViewController::HangViewStyle presentFlowersStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(PresentFlowersViewController::kPanelWidth, PresentFlowersViewController::kPanelHeight);
  return style;
}

// A valid number gives an opaque blue; an invalid one gives a blue at 60% opacity, so the button
// looks faded while it is disabled.
QColor joinButtonColor(bool valid) {
  QColor colour = HexConvert::colorFromHexString(valid ? QStringLiteral("#44B8FF") : QStringLiteral("#42B8FF"));
  if (!valid) colour.setAlphaF(0.6f);
  return colour;
}
}  // namespace

PresentFlowersViewController::PresentFlowersViewController(QObject* parent)
    : HangViewController(presentFlowersStyle(), parent) {}

PresentFlowersViewController::~PresentFlowersViewController() = default;

// Builds the fixed widgets only. numberView_ stays an empty 156 by 34 box here; viewDidLoad puts a
// stepper of the same size into it.
void PresentFlowersViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(20, 24, 20, 20);
  layout->setSpacing(14);
  auto* title = new Label(QStringLiteral("送花给星遥"));
  title->setFont(Font::system(17, QFont::Bold));
  title->setTextColor(QColor(0x34, 0x34, 0x34));
  title->setAlignment(Qt::AlignHCenter);
  layout->addWidget(title);
  titleLabel_ = title;

  auto* number = new QWidget;
  number->setFixedSize(156, 34);
  layout->addWidget(number, 0, Qt::AlignHCenter);
  numberView_ = number;

  auto* ownRow = new QHBoxLayout;
  auto* own = new Label;
  own->setFont(Font::system(14));
  own->setTextColor(HexConvert::colorFromHexString(QStringLiteral("#44B8FF")));
  ownRow->addWidget(own, 1);
  ownPresentLabel_ = own;
  auto* about = new Button;
  about->setTitle(QStringLiteral("如何获得鲜花"));
  about->setTitleFont(Font::system(13));
  about->setTitleColor(QColor(0x99, 0x99, 0x99));
  about->setFixedSize(84, 24);
  ownRow->addWidget(about);
  aboutButton_ = about;
  layout->addLayout(ownRow);
  layout->addStretch(1);

  auto* join = PopupButtons::makeActionButton(QStringLiteral("送出"));
  // The blue follows the chosen number, not the popups' shared picture.
  join->setBackgroundImage(QPixmap());
  View::layer(join)->setCornerRadius(4);
  layout->addWidget(join, 0, Qt::AlignHCenter);
  joinButton_ = join;
}

void PresentFlowersViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  viewModel_ = new PresentViewModel(AppLayerConstant::STAR_ID_OF_MXY(), this);

  hud_ = new ProgressHUD(view());
  hud_->hide(false);
  // The flowers may go the moment the gift is sent: the popup waits for the answer.
  hud_->setHoldsScreen(true);

  joinButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { join(); }, this);
  aboutButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { dismissHang(); }, this);

  numberStepper_ = new PKYStepper;
  numberStepper_->setGeometry(0, 0, 156, 34);
  numberStepper_->setCornerRadius(3);
  numberStepper_->setMinimum(0);
  // Holds only until showOwnFlowers runs, which replaces this limit with the number of flowers
  // owned.
  numberStepper_->setMaximum(kStepperMaximum);
  numberStepper_->setBorderColor(HexConvert::colorFromHexString(QStringLiteral("#CCCCCC")));
  numberStepper_->setLabelTextColor(HexConvert::colorFromHexString(QStringLiteral("#44B8FF")));
  numberStepper_->setButtonTextColor(HexConvert::colorFromHexString(QStringLiteral("#CCCCCC")), ControlStateNormal);
  numberStepper_->setValue(0);
  // Setting a value does not write the number into the label by itself here: the callback does,
  // and it also starts the chain that ends at the send button.
  numberStepper_->setValueChangedCallback([this](PKYStepper* stepper, float value) {
    flowersCount_.set(value);
    stepper->countLabel()->setText(QString::number(double(value)));
  });
  numberStepper_->setup();
  numberStepper_->setParent(numberView_);
  // Qt hides a widget when its parent changes, so the stepper must be shown again after setParent.
  numberStepper_->show();

  // Choosing 3 sets flowersCount_ to 3, 3 > 0 makes validFlowersCount_ true and the button is
  // enabled; stepping back to 0 makes it false and the button is disabled and faded.
  flowersCount_.observe(this, [this](const double& count) { validFlowersCount_.set(count > 0); });
  validFlowersCount_.observe(this, [this](const bool& valid) {
    joinButton_->setEnabled(valid);
    View::setBackgroundColor(joinButton_, joinButtonColor(valid));
  });

  // Must stay below the creation of the stepper, which showOwnFlowers uses unchecked. Without a
  // user the count is 0, so the stepper's minimum and maximum are both 0 and no gift can be
  // chosen.
  LoginManager::sharedInstance().latestLoginNetRespondBeanObservable().observe(
      this, [this](const std::shared_ptr<LoginNetRespondBean>& user) {
        showOwnFlowers(user ? user->propNumber(PropCodeEnumFlower) : 0);
      });

  // The subscriptions below are given no owner, unlike the observers above, so an answer may
  // arrive after the popup is deleted; each handler tests this pointer before it touches a member.
  QPointer<PresentFlowersViewController> self(this);
  viewModel_->requestPrsentCommand().values().subscribe([self](const std::shared_ptr<GivePropNetRespondBean>& answer) {
    if (!self) return;
    self->hud_->hide(true);
    // Copied out of the popup first: the closure given to dismissHang holds only the block and the
    // answer, so it does not need the popup to be alive when it runs.
    const std::function<void()> participate = self->participateSuccessBlock();
    self->dismissHang([participate, answer] {
      if (participate) participate();
      // The opener's block has already run at this point, so whatever it does comes before the
      // notification is posted.
      if (answer && answer->isFirst())
        sendAsyncNotificationForEnum(
            NotificationNameEnumFirstGiveProp,
            FirstGivePropUserInfo::userInfoForTopic(answer->topicId(), answer->topicName(), answer->topicType()));
    });
  });
  viewModel_->requestPrsentCommand().errors().subscribe([self](const ErrorBean& error) {
    if (!self) return;
    self->hud_->hide(true);
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
    // A plain refusal ends here with the popup open, the HUD hidden and the stepper untouched, so
    // the fan can try again.
    if (!error.isUnknownOutcome()) return;
    // The flowers may have gone: staying open with the number chosen would invite a second gift. The
    // opener shows the star's flowers as the server has them now.
    const std::function<void()> unknown = self->participateUnknownOutcomeBlock();
    self->dismissHang([unknown] {
      if (unknown) unknown();
    });
  });
}

// Only the prefix is coloured dark. With 5 flowers the text has 8 characters: the range 0 to 7
// covers the prefix, and the digit after it gets no colour from this method.
void PresentFlowersViewController::showOwnFlowers(qint64 owned) {
  AttributedString text(QStringLiteral("%1%2").arg(kOwnPresentText).arg(owned));
  AttributedString::Attributes dark;
  dark.foregroundColor = HexConvert::colorFromHexString(QStringLiteral("#343434"));
  text.addAttributes(dark, 0, int(kOwnPresentText.size()));
  ownPresentLabel_->setAttributedText(text);
  numberStepper_->setMaximum(float(owned));
  // Runs again after each new maximum, as it did after the first configuration in viewDidLoad.
  numberStepper_->setup();
}

// The HUD goes up before the command starts, so that an answer arriving at once would still hide
// it afterwards. A false return is taken to mean that no answer will follow, so the HUD is hidden
// here instead of in a subscription.
void PresentFlowersViewController::join() {
  hud_->show(true);
  if (!viewModel_->requestPrsentCommand().execute(flowersCount_.get())) hud_->hide(true);
}

void PresentFlowersViewController::viewWillLayoutSubviews() {
  HangViewController::viewWillLayoutSubviews();
  // A layout pass may come before viewDidLoad has made the HUD. Once it exists, it is stretched
  // over the whole view and raised, so that it covers the panel too.
  if (hud_) {
    hud_->setGeometry(view()->rect());
    hud_->raise();
  }
}
