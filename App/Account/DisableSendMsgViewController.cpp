#include "App/Account/DisableSendMsgViewController.h"

#include "App/Shell/PopupButtons.h"
#include "App/Shell/PopupMotion.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {
const QColor kNoticeText(0x33, 0x33, 0x33);
const QColor kNoticeSubtleText(0x88, 0x88, 0x88);
}  // namespace

DisableSendMsgViewController::DisableSendMsgViewController(QObject* parent) : ViewController(parent) {
  // The screen below stays visible under the matte.
  setModalPresentationStyle(ModalPresentationOverCurrentContext);
}

void DisableSendMsgViewController::loadView() {
  auto* root = new QWidget;
  View::setBackgroundColor(root, QColor(0, 0, 0, 0));
  setView(root);

  auto* panel = new QWidget(root);
  panel->resize(kPanelWidth, kPanelHeight);
  View::setBackgroundColor(panel, Qt::white);
  View::layer(panel)->setCornerRadius(10);
  View::layer(panel)->setMasksToBounds(true);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(24, 30, 24, 24);
  layout->setSpacing(14);
  auto* title = new Label(QStringLiteral("你已被禁言"));
  title->setFont(Font::system(19, QFont::Bold));
  title->setTextColor(kNoticeText);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* message = new Label(QStringLiteral("你的账号因违反社区规定已被禁言，暂时不能发帖、评论和回复。如有疑问请联系管理员。"));
  message->setFont(Font::system(14));
  message->setTextColor(kNoticeSubtleText);
  message->setAlignment(Qt::AlignCenter);
  message->setNumberOfLines(0);
  layout->addWidget(message);
  layout->addStretch(1);

  auto* confirm = PopupButtons::makeActionButton(QStringLiteral("知道了"));
  layout->addWidget(confirm, 0, Qt::AlignHCenter);
  QPointer<DisableSendMsgViewController> self(this);
  confirm->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self) self->dismiss();
      },
      this);
  confirmButton_ = confirm;

  disableSendMsgView_ = panel;
  bottomConstraint_ = PopupMotion::makeBottomConstraint(root, panel);
  bottomConstraint_->setConstant(kHiddenBottom);
}

void DisableSendMsgViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (bottomConstraint_) bottomConstraint_->setConstant(kHiddenBottom);
  presentInputView();
}

void DisableSendMsgViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  if (!bottomConstraint_ || !disableSendMsgView_) return;
  bottomConstraint_->animateTo(PopupMotion::centredBottom(disableSendMsgView_->height()), PopupMotion::kSlideDuration);
}

void DisableSendMsgViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  if (bottomConstraint_) bottomConstraint_->apply();
}

void DisableSendMsgViewController::presentInputView() {
  Animation::animate(PopupMotion::kMatteFadeInDuration, {Tween::backgroundColor(view(), PopupMotion::matteColor())});
}

void DisableSendMsgViewController::dismiss() {
  if (leaving_ || !bottomConstraint_) return;
  leaving_ = true;
  QPointer<DisableSendMsgViewController> self(this);
  bottomConstraint_->animateTo(kHiddenBottom, PopupMotion::kSlideDuration, [self](bool) {
    if (!self) return;
    QColor clear = PopupMotion::matteColor();
    clear.setAlpha(0);
    Animation::animate(PopupMotion::kMatteFadeOutDuration, {Tween::backgroundColor(self->view(), clear)},
                       [self](bool) {
                         if (self) self->dismissViewControllerAnimated(false);
                       });
  });
}
