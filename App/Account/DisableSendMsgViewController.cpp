/*
 * Builds the notice shown to a muted user: a title, an explanation and one confirm button. The
 * style given to the base turns off the other ways to close the panel, so the button made in
 * loadHangView() has to stay connected to dismiss().
 */
#include "App/Account/DisableSendMsgViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QVBoxLayout>

namespace {
const QColor kNoticeText(0x33, 0x33, 0x33);
const QColor kNoticeSubtleText(0x88, 0x88, 0x88);

HangViewController::HangViewStyle disableSendMsgStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(DisableSendMsgViewController::kPanelWidth, DisableSendMsgViewController::kPanelHeight);
  // With this and backgroundDismisses both false, removing the confirm button would leave the
  // panel without a control that closes it.
  style.hasDismissButton = false;
  style.masksToBounds = true;
  style.backgroundDismisses = false;
  // The distance of 300 is more than the panel's height of 220; a taller panel needs this checked
  // again.
  style.hiddenBottom = DisableSendMsgViewController::kHiddenBottom;
  return style;
}
}  // namespace

DisableSendMsgViewController::DisableSendMsgViewController(QObject* parent)
    : HangViewController(disableSendMsgStyle(), parent) {}

void DisableSendMsgViewController::loadHangView(QWidget* panel) {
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
  // Takes up the spare height, so the button stays at the bottom whatever the message's length.
  layout->addStretch(1);

  auto* confirm = PopupButtons::makeActionButton(QStringLiteral("知道了"));
  layout->addWidget(confirm, 0, Qt::AlignHCenter);
  // The handler holds a guarded pointer, which turns null if the popup is destroyed first.
  QPointer<DisableSendMsgViewController> self(this);
  confirm->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (self) self->dismiss();
      },
      this);
  confirmButton_ = confirm;
}
