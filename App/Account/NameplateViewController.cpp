/*
 * Shows the user's nameplate as a card picture with four labels over it, a share button below and
 * a close button in the corner. viewDidLoad creates the views without placing them; the positions
 * come from viewDidLayoutSubviews and from the callback of toTopLayoutConstraint_, which places
 * card and share button together. viewWillAppear picks the card's distance from the top, hides the
 * status bar and fills the labels from the current user record. Sharing photographs the window as
 * it stands, so what is on screen at that moment is what gets shared.
 */
#include "App/Account/NameplateViewController.h"

#include "App/Share/NameplateShareModel.h"
#include "App/Share/ShareViewController.h"
#include "CoreLib/Models/FanLevel.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/Runtime/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/Screenshot.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const QColor kBackgroundColor(0x1B, 0x2A, 0x4A);
const QColor kCardInkColor(0x6B, 0x4A, 0x12);
constexpr int kCloseButtonSize = 44;
constexpr int kShareButtonWidth = 200;
constexpr int kShareButtonHeight = 40;
constexpr int kShareButtonGap = 40;

// The label is created without a parent; adding it to the card's layout in viewDidLoad makes the
// card its owner.
Label* cardLabel(int pixelSize, QFont::Weight weight, Qt::Alignment alignment) {
  auto* label = new Label;
  label->setFont(Font::system(pixelSize, weight));
  label->setTextColor(kCardInkColor);
  label->setAlignment(alignment);
  return label;
}

// Can be null when no window is key, so each caller checks before using it.
Window* applicationWindow() { return Window::keyWindow(); }
}  // namespace

NameplateViewController::NameplateViewController(QObject* parent) : ViewController(parent) {}

// All three groups go through one arg() call, so a "%2" inside the code itself is not taken for a
// placeholder. "123456789" becomes "123   456    789", and "12345" gives "123", "45" and an empty
// last group.
QString NameplateViewController::codeNumberText(const QString& codeNumber) {
  // mid() answers what exists of each range, so a short code leaves its later groups empty.
  return QStringLiteral("%1   %2    %3").arg(codeNumber.mid(0, 3), codeNumber.mid(3, 3), codeNumber.mid(6, 3));
}

// The day depends on the device's time zone: 0 gives "70/01/01" in UTC but "69/12/31" in a zone
// behind it.
QString NameplateViewController::issueDateText(qint64 codeNumberIssueDate) {
  return QDateTime::fromSecsSinceEpoch(codeNumberIssueDate).toString(QString::fromLatin1(kIssueDateFormat));
}

void NameplateViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), kBackgroundColor);

  // The card: its picture with the texts laid over it.
  auto* card = new ImageView(Image::imageNamed(QStringLiteral("nameplate_card.png")).toImage(), view());
  // Stretches the picture to the full card size, so the texts laid out inside the same rectangle
  // keep their place on it.
  card->setContentMode(ViewContentModeScaleToFill);
  cardView_ = card;
  nicknameLabel_ = cardLabel(20, QFont::Bold, Qt::AlignLeft);
  honourLabel_ = cardLabel(14, QFont::Normal, Qt::AlignLeft);
  codeNumberLabel_ = cardLabel(26, QFont::Bold, Qt::AlignHCenter);
  dateLabel_ = cardLabel(13, QFont::Normal, Qt::AlignRight);
  // The layout sits on the card itself, so the texts move with it. The two equal stretches share
  // the free height and keep the code between the name lines at the top and the date at the
  // bottom.
  auto* texts = new QVBoxLayout(card);
  texts->setContentsMargins(28, 28, 28, 22);
  texts->setSpacing(4);
  texts->addWidget(nicknameLabel_);
  texts->addWidget(honourLabel_);
  texts->addStretch(1);
  texts->addWidget(codeNumberLabel_);
  texts->addStretch(1);
  texts->addWidget(dateLabel_);

  closeButton_ = new Button(view());
  closeButton_->setImage(Image::imageNamed(QStringLiteral("close_n.png")));
  closeButton_->setImage(Image::imageNamed(QStringLiteral("close_h.png")), ControlStateHighlighted);
  // Both button handlers hold this guarded pointer, so a tap delivered after the screen is
  // destroyed does nothing.
  QPointer<NameplateViewController> weakSelf(this);
  closeButton_->addTarget(ControlEventTouchUpInside, [weakSelf](Control*) {
    if (weakSelf) weakSelf->dismissViewControllerAnimated(true);
  }, this);

  shareButton_ = new Button(view());
  shareButton_->setBackgroundImage(Image::imageNamed(QStringLiteral("popup_button_bg.png")));
  shareButton_->setTitle(QStringLiteral("分享"));
  shareButton_->setTitleFont(Font::system(16, QFont::Medium));
  shareButton_->setTitleColor(Qt::white);
  shareButton_->addTarget(ControlEventTouchUpInside, [weakSelf](Control*) {
    if (weakSelf) weakSelf->showShareView();
  }, this);

  // Created after the card and the share button because its callback uses both. With a view 375
  // wide and a top of 150, the card starts at x 30 and the button at x 87, 87.5 cut down by
  // integer division. The button's top is 150 + 200 + 40 = 390, so it follows the card when the
  // top changes.
  toTopLayoutConstraint_ = new LayoutConstant(this, kCardTop, [this](qreal top) {
    const int width = view()->width();
    const int cardTop = qRound(top);
    cardView_->setGeometry((width - kCardWidth) / 2, cardTop, kCardWidth, kCardHeight);
    shareButton_->setGeometry((width - kShareButtonWidth) / 2, cardTop + kCardHeight + kShareButtonGap,
                              kShareButtonWidth, kShareButtonHeight);
  });
}

void NameplateViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // Keeps the button 8 from the right edge: in a view 375 wide its x is 375 - 44 - 8 = 323.
  closeButton_->setGeometry(view()->width() - kCloseButtonSize - 8, 12, kCloseButtonSize, kCloseButtonSize);
  // The callback centres card and button on the view's width, so it has to run again after each
  // layout pass or they would stay where the old width put them.
  toTopLayoutConstraint_->apply();
}

void NameplateViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Only an exact match moves the card: 736 gives 250, while 667 and 812 both keep 150. apply()
  // follows at once so that the card is in place before the screen appears.
  if (DeviceProfile::current().screenHeight() == kTallScreenHeight) {
    toTopLayoutConstraint_->setConstant(kTallScreenCardTop);
    toTopLayoutConstraint_->apply();
  }
  if (Window* window = applicationWindow()) window->setStatusBarHidden(true, StatusBarAnimationSlide);
  fillCard();
}

// Counterpart of viewWillAppear. The status bar is a setting of the window and not of this screen,
// so it would stay hidden on the next screen without this call.
void NameplateViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (Window* window = applicationWindow()) window->setStatusBarHidden(false, StatusBarAnimationNone);
}

void NameplateViewController::fillCard() {
  const std::shared_ptr<LoginNetRespondBean> user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  // Without a user all four labels are emptied, so nothing from an earlier fill stays visible.
  if (!user) {
    for (Label* label : {nicknameLabel_, honourLabel_, codeNumberLabel_, dateLabel_}) label->setText(QString());
    return;
  }
  nicknameLabel_->setText(user->nickname());
  honourLabel_->setText(FanLevelTitle(user->level()));
  codeNumberLabel_->setText(codeNumberText(user->codeNumber()));
  dateLabel_->setText(issueDateText(user->codeNumberIssueDate()));
}

// Collects the window, its top-most screen and the share panel first, and presents only if both
// screen and panel are there.
void NameplateViewController::showShareView() {
  Window* window = applicationWindow();
  ViewController* top = window ? window->topMostViewController() : nullptr;
  ViewController* screen = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("ShareActivity"));
  auto* panel = qobject_cast<ShareViewController*>(screen);
  if (!panel || !top) {
    Log::line(QStringLiteral("No nameplate share: %1").arg(panel ? QStringLiteral("no screen to show it on")
                                                               : QStringLiteral("no share panel")));
    // The panel has not been presented and has no other owner yet. The pointer deleted is
    // `screen`, not `panel`, so a screen of the wrong class is freed too; deleting null does
    // nothing.
    delete screen;
    return;
  }
  const std::shared_ptr<LoginNetRespondBean> user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  auto model = std::make_shared<NameplateShareModel>();
  // Without a user the panel still opens, with the picture but no nickname, code or link set.
  if (user) {
    model->setNickname(user->nickname());
    model->setCodeNumber(user->codeNumber());
    model->setTargetUrl(user->nameplateShareUrl());
  }
  // The whole window as it shows now: the card, without the status bar.
  model->setImage(Screenshot::screenshot(window));
  panel->setShareSceneEnum(ShareSceneEnumNameplate);
  panel->setDomainModel(model);
  top->presentViewController(panel, false);
}
