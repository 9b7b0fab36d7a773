#include "App/Account/SignInViewController.h"

#include "App/Shell/PopupButtons.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QColor kSignInText(0x33, 0x33, 0x33);
const QColor kSignInSubtleText(0x88, 0x88, 0x88);
const QColor kSignInAccent(0xff, 0x6f, 0x8e);
const QColor kSignInAvatarGround(0xee, 0xee, 0xee);
constexpr int kSignInAvatarSide = 72;

Label* makeLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& colour) {
  auto* label = new Label(text);
  label->setFont(Font::system(pixelSize, weight));
  label->setTextColor(colour);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

HangViewController::HangViewStyle signInStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(SignInViewController::kPanelWidth, SignInViewController::kPanelHeight);
  style.masksToBounds = true;
  return style;
}
}  // namespace

SignInViewController::SignInViewController(QObject* parent) : HangViewController(signInStyle(), parent) {}

void SignInViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(20, 28, 20, 22);
  layout->setSpacing(10);

  auto* avatar = new ImageView;
  avatar->setFixedSize(kSignInAvatarSide, kSignInAvatarSide);
  avatar->setContentMode(ViewContentModeScaleAspectFill);
  View::setBackgroundColor(avatar, kSignInAvatarGround);
  View::layer(avatar)->setCornerRadius(kSignInAvatarSide / 2.0);
  View::layer(avatar)->setMasksToBounds(true);
  layout->addWidget(avatar, 0, Qt::AlignHCenter);
  iconImageView_ = avatar;

  // "连续签到 N 天", the number large.
  auto* streak = new QHBoxLayout;
  streak->setSpacing(6);
  streak->addStretch(1);
  streak->addWidget(makeLabel(QStringLiteral("连续签到"), 15, QFont::Normal, kSignInText), 0, Qt::AlignBottom);
  signInDayLable_ = makeLabel(QStringLiteral("0"), 30, QFont::Bold, kSignInAccent);
  streak->addWidget(signInDayLable_, 0, Qt::AlignBottom);
  streak->addWidget(makeLabel(QStringLiteral("天"), 15, QFont::Normal, kSignInText), 0, Qt::AlignBottom);
  streak->addStretch(1);
  layout->addLayout(streak);

  describeLable_ = makeLabel(QString(), 15, QFont::Normal, kSignInText);
  describeLable_->setNumberOfLines(0);
  layout->addWidget(describeLable_);
  // The design text, kept while nobody has signed in today.
  exLable_ = makeLabel(QStringLiteral("每日签到可获得经验"), 14, QFont::Normal, kSignInAccent);
  layout->addWidget(exLable_);
  layout->addStretch(1);

  auto* about = PopupButtons::makeActionButton(QStringLiteral("了解经验"));
  layout->addWidget(about, 0, Qt::AlignHCenter);
  aboutButton_ = about;
}

void SignInViewController::viewDidLoad() {
  // The base wires the background and the close button: both only close.
  HangViewController::viewDidLoad();
  if (!aboutButton_) return;
  QPointer<SignInViewController> self(this);
  aboutButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Read now: the popup is gone when the block runs.
        std::function<void()> about = self->aboutActionBlock_;
        self->dismissCompletion([about] {
          if (about) about();
        });
      },
      this);
}

void SignInViewController::viewWillAppear(bool animated) {
  // The base puts the panel below the screen and fades the matte in (presentInputView).
  HangViewController::viewWillAppear(animated);
  reloadData();
}

void SignInViewController::presentInputView() { showHangOfMatteView(); }

void SignInViewController::dismissCompletion(std::function<void()> block) { dismissHang(std::move(block)); }

void SignInViewController::reloadData() {
  SigninManage& signin = SigninManage::sharedInstance();
  // The result is read before the state: asking the state may drop an outdated result, and the
  // day count shows what was stored when the popup opened.
  const std::shared_ptr<SigninNetRespondBean> result = signin.signinNetRespondBean();
  if (signInDayLable_) signInDayLable_->setText(QString::number(result ? result->continuousSigninDays() : 0));

  const SigninStateEnum state = signin.signinStateEnum();
  switch (state) {
    case SigninStateEnumNotSigned:
      if (describeLable_) describeLable_->setText(QString());
      break;
    case SigninStateEnumSignedNotShown:
      if (describeLable_) describeLable_->setText(QStringLiteral("签到成功啦！明天记得来哦~"));
      if (exLable_) exLable_->setText(QStringLiteral("经验+%1").arg(result ? result->todaySigninExp() : 0));
      break;
    case SigninStateEnumSignedShown:
      if (describeLable_) describeLable_->setText(QStringLiteral("今天已经签过了！明天记得来哦~"));
      if (exLable_) exLable_->setText(QStringLiteral("明日经验+%1").arg(result ? result->tomorrowSigninExp() : 0));
      break;
    default:
      // A state this popup does not know leaves both texts as they are.
      break;
  }
  showAvatar();
}

void SignInViewController::showAvatar() {
  if (!iconImageView_) return;
  const std::shared_ptr<LoginNetRespondBean> user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  const QString address = user ? user->userIcon() : QString();
  if (address.isEmpty()) {
    // Nothing to load: no picture (and a load still under way from an earlier showing stops).
    iconImageView_->setImage(QImage());
    return;
  }
  // A failed load leaves the empty placeholder: no picture.
  iconImageView_->setImageWithURL(QUrl(address));
}
