/*
 * Builds the share panel's widgets in code, moves the box in and out of view, and passes a tapped
 * channel on to ShareManage. Loading creates the widgets; appearing parks the box below the
 * screen, starts the dim and then the slide. The box's place hangs on one number,
 * bottomConstraint_: setBottomConstraint() stores it and layoutShareView() turns it into a
 * geometry, so animation and resizing share one path. The scene and the domain model are read at
 * the tap, which lets the opener set them after presenting.
 */
#include "App/Share/ShareViewController.h"

#include "App/Share/ShareManage.h"
#include "App/Widgets/SimpleToast.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/View.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Three columns have to fit in kShareViewWidth and two rows above the separator: 3 * 100 = 300 of
// 335, and 16 + 84 + 8 + 84 = 192 with the separator at 199.
constexpr int kChannelButtonWidth = 100;
constexpr int kChannelButtonHeight = 84;
constexpr int kIconDiameter = 50;
constexpr int kCancelHeight = 50;
constexpr qreal kPictureScale = 2;

// A round badge with a short glyph and the channel's caption under it, drawn at device scale 2.
QPixmap channelPicture(const QColor& color, const QString& glyph, const QString& caption) {
  // The pixmap holds 200 x 168 real pixels; with the ratio set before the painter opens, the
  // drawing below is in the button's own 100 x 84 units.
  QPixmap picture(QSize(kChannelButtonWidth, kChannelButtonHeight) * kPictureScale);
  picture.setDevicePixelRatio(kPictureScale);
  // A new pixmap's pixels are undefined until filled; without this the area round the badge could
  // show noise.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF badge((kChannelButtonWidth - kIconDiameter) / 2.0, 4, kIconDiameter, kIconDiameter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(badge);
  painter.setPen(Qt::white);
  painter.setFont(Font::system(22, QFont::Bold));
  painter.drawText(badge, Qt::AlignCenter, glyph);
  painter.setPen(QColor(0x33, 0x33, 0x33));
  painter.setFont(Font::system(13));
  // The badge ends at 4 + 50 = 54, so the caption takes 60 to 80 and stays inside the height of
  // 84.
  painter.drawText(QRectF(0, badge.bottom() + 6, kChannelButtonWidth, 20), Qt::AlignHCenter | Qt::AlignTop, caption);
  return picture;
}

const QString kForegroundNotification = QStringLiteral("APPLICATION_WILL_ENTER_FOREGROUND_NOTIFICATION");

}  // namespace

ShareViewController::ShareViewController(QObject* parent) : ViewController(parent) {
  // The screen below stays visible under the dim.
  setModalPresentationStyle(ModalPresentationOverCurrentContext);
}

void ShareViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();
  // Starts fully clear, so that presentInputView() has something to fade from.
  View::setBackgroundColor(root, QColor(0, 0, 0, 0));

  // Made before the box, so it lies beneath it: a tap on the box does not reach this button and
  // close the panel.
  backgroundButton_ = new Button(root);
  backgroundButton_->setObjectName(QStringLiteral("backgroundButton"));

  shareView_ = new QWidget(root);
  shareView_->setObjectName(QStringLiteral("shareView"));
  View::setBackgroundColor(shareView_, Qt::white);
  View::layer(shareView_)->setCornerRadius(10);
  View::layer(shareView_)->setMasksToBounds(true);

  shareToWechatButton_ = makeChannelButton(QColor(0x2D, 0xC1, 0x00), QStringLiteral("微"), QStringLiteral("微信好友"));
  shareToWechatTimelineButton_ =
      makeChannelButton(QColor(0x4C, 0xAF, 0x50), QStringLiteral("圈"), QStringLiteral("朋友圈"));
  shareToQQButton_ = makeChannelButton(QColor(0x12, 0xB7, 0xF5), QStringLiteral("Q"), QStringLiteral("QQ"));
  shareToQzoneButton_ = makeChannelButton(QColor(0xF7, 0xB5, 0x00), QStringLiteral("空"), QStringLiteral("QQ空间"));
  shareToSinaButton_ = makeChannelButton(QColor(0xE6, 0x16, 0x2D), QStringLiteral("博"), QStringLiteral("新浪微博"));
  shareToLinkButton_ = makeChannelButton(QColor(0x8E, 0x8E, 0x93), QStringLiteral("链"), QStringLiteral("复制链接"));
  const QList<Button*> grid = {shareToWechatButton_, shareToWechatTimelineButton_, shareToQQButton_,
                               shareToQzoneButton_,  shareToSinaButton_,           shareToLinkButton_};
  // Integer division: (335 - 300) / 2 gives 17 on the left and leaves 18 on the right. Index 4,
  // for example, lands in column 1 of row 1, at x 117 and y 108.
  const int margin = (kShareViewWidth - 3 * kChannelButtonWidth) / 2;
  for (int index = 0; index < grid.size(); ++index) {
    grid[index]->setGeometry(margin + (index % 3) * kChannelButtonWidth, 16 + (index / 3) * (kChannelButtonHeight + 8),
                             kChannelButtonWidth, kChannelButtonHeight);
  }

  auto* separator = new QWidget(shareView_);
  View::setBackgroundColor(separator, QColor(0xE5, 0xE5, 0xE5));
  separator->setGeometry(0, kShareViewHeight - kCancelHeight - 1, kShareViewWidth, 1);
  cancelButton_ = new Button(shareView_);
  cancelButton_->setTitle(QStringLiteral("取消"));
  cancelButton_->setTitleColor(QColor(0x33, 0x33, 0x33));
  cancelButton_->setTitleFont(Font::system(16));
  cancelButton_->setGeometry(0, kShareViewHeight - kCancelHeight, kShareViewWidth, kCancelHeight);

  hud_ = new ProgressHUD(root);

  NotificationCenter::defaultCenter().addObserver(this, kForegroundNotification, nullptr,
                                                  [this](const Notification&) { applicationWillEnterForegroundAction(); });

  // Handlers hold the panel weakly through their owner: they go with it.
  const auto channel = [this](ShareChannelEnum shareChannelEnum) {
    // Captures the channel by value, since the parameter is gone by the time of a tap.
    return [this, shareChannelEnum](Control*) { shareToChannel(shareChannelEnum); };
  };
  shareToWechatButton_->addTarget(ControlEventTouchUpInside, channel(ShareChannelEnumWechat), this);
  shareToWechatTimelineButton_->addTarget(ControlEventTouchUpInside, channel(ShareChannelEnumWechatTimeline), this);
  shareToQQButton_->addTarget(ControlEventTouchUpInside, channel(ShareChannelEnumQQ), this);
  shareToQzoneButton_->addTarget(ControlEventTouchUpInside, channel(ShareChannelEnumQZone), this);
  shareToSinaButton_->addTarget(ControlEventTouchUpInside, channel(ShareChannelEnumSina), this);
  shareToLinkButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { copyLink(); }, this);
  cancelButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { dismiss(); }, this);
  backgroundButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { dismiss(); }, this);
}

Button* ShareViewController::makeChannelButton(const QColor& color, const QString& glyph, const QString& caption) {
  auto* button = new Button(shareView_);
  button->setImage(channelPicture(color, glyph, caption));
  return button;
}

// Sets the hidden position before the screen shows, so that the slide in viewDidAppear() starts
// from below the edge.
void ShareViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  setBottomConstraint(kHiddenBottomConstraint);
  presentInputView();
}

void ShareViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // The handle is kept so that dismiss() can stop a slide that is still running.
  slide_ = Animation::animate(
      kSlideDuration,
      {Tween::number(this, [this] { return bottomConstraint_; }, shownBottomConstraint(),
                     [this](qreal value) { setBottomConstraint(value); })});
}

void ShareViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  backgroundButton_->setGeometry(view()->rect());
  layoutShareView();
  // The HUD covers the whole panel and is raised again here, so the box cannot hide it.
  if (hud_) {
    hud_->setGeometry(view()->rect());
    hud_->raise();
  }
}

void ShareViewController::presentInputView() {
  Animation::animate(kSlideDuration, {Tween::backgroundColor(view(), dimColor())});
}

void ShareViewController::dismiss() {
  // Cancel, the background and Esc all end here; a second call during the closing animation is
  // dropped. The flag is not cleared again, so a panel object serves for one showing.
  if (dismissing_) return;
  dismissing_ = true;
  // A slide-in still under way would go on writing bottomConstraint_ against the slide-out.
  slide_.stop();
  QPointer<ShareViewController> self(this);
  slide_ = Animation::animate(
      kSlideDuration,
      {Tween::number(this, [this] { return bottomConstraint_; }, kHiddenBottomConstraint,
                     [this](qreal value) { setBottomConstraint(value); })},
      [self](bool) {
        // The steps run as a chain: slide for 0.3 s, fade for 0.1 s, then dismiss. The panel may
        // be destroyed in between, hence the check in both callbacks.
        if (!self) return;
        Animation::animate(kFadeOutDuration, {Tween::backgroundColor(self->view(), QColor(0, 0, 0, 0))}, [self](bool) {
          if (self) self->dismissViewControllerAnimated(false);
        });
      });
}

void ShareViewController::applicationWillEnterForegroundAction() {
  if (hud_) hud_->hide(true);
}

void ShareViewController::shareToChannel(ShareChannelEnum shareChannelEnum) {
  // Shown before the share starts: if the completion ran before the call returned, the other order
  // would leave the HUD up.
  if (hud_) hud_->show(true);
  QPointer<ShareViewController> self(this);
  // The HUD also goes when the channel is done: on the desktop a share that stays in the app never
  // brings the app back to the foreground.
  ShareManage::sharedInstance().shareWithController(this, shareSceneEnum_, shareChannelEnum, domainModel_, [self] {
    if (self && self->hud_) self->hud_->hide(true);
  });
}

void ShareViewController::copyLink() {
  const QString link = linkOfDomainModel(domainModel_);
  if (link.isEmpty()) {
    // Without a link the clipboard keeps its content and no toast claims a copy.
    Log::line(QStringLiteral("share: no link to copy"));
    return;
  }
  Pasteboard::generalPasteboard().setString(link);
  SimpleToast::showWithText(copiedText(), kToastDuration);
}

// Tries the model's alternatives in turn. get_if gives null unless that alternative is held, and
// the second test skips a held but null pointer, so an unset model falls through to the empty
// string.
QString ShareViewController::linkOfDomainModel(const ShareDomainModel& domainModel) {
  if (const auto* topic = std::get_if<std::shared_ptr<Topic>>(&domainModel); topic && *topic) return (*topic)->shareUrl();
  if (const auto* posts = std::get_if<std::shared_ptr<Posts>>(&domainModel); posts && *posts) return (*posts)->shareUrl();
  if (const auto* welfare = std::get_if<std::shared_ptr<WelfareDetailShareFields>>(&domainModel); welfare && *welfare) {
    return (*welfare)->shareUrl();
  }
  if (const auto* invitation = std::get_if<std::shared_ptr<InvitationShareModel>>(&domainModel);
      invitation && *invitation) {
    return (*invitation)->targetUrl();
  }
  if (const auto* plate = std::get_if<std::shared_ptr<NameplateShareModel>>(&domainModel); plate && *plate) {
    return (*plate)->targetUrl();
  }
  return {};
}

// The slide's tweens and viewWillAppear() move the box through here. Before the view is loaded
// shareView_ is still null, so the value is just stored for the first layout.
void ShareViewController::setBottomConstraint(qreal value) {
  bottomConstraint_ = value;
  if (isViewLoaded()) layoutShareView();
}

void ShareViewController::layoutShareView() {
  const QWidget* root = view();
  const int x = (root->width() - kShareViewWidth) / 2;
  // Measured from the bottom edge up: on a root 812 high, the hidden value -300 gives y = 812 +
  // 300 - 250 = 862, 50 below the edge.
  const int y = qRound(root->height() - bottomConstraint_ - kShareViewHeight);
  shareView_->setGeometry(x, y, kShareViewWidth, kShareViewHeight);
}

// Half the screen less half the box: a height of 812 gives 406 - 125 = 281, and layoutShareView()
// then puts the top at 812 - 281 - 250 = 281, equal space above and below.
qreal ShareViewController::shownBottomConstraint() const {
  return DeviceProfile::current().screenHeight() / 2.0 - kShareViewHeight / 2.0;
}
