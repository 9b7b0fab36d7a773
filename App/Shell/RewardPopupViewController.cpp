/*
 * Builds the panel that the reward popups share and leaves the wording to the subclass through
 * fillContent. loadHangView makes the label and the button, and viewDidLoad then wires the button
 * to close the popup and run the opener's block.
 */
#include "App/Shell/RewardPopupViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Font.h"

#include <QVBoxLayout>

namespace {

HangViewController::HangViewStyle rewardPopupStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(RewardPopupViewController::kPanelWidth, RewardPopupViewController::kPanelHeight);
  return style;
}

const QColor kRewardMessageText(0x55, 0x5F, 0x69);

}  // namespace

RewardPopupViewController::RewardPopupViewController(QString actionTitle, QObject* parent)
    : HangViewController(rewardPopupStyle(), parent), actionTitle_(std::move(actionTitle)) {}

// viewDidLoad needs the confirm button made here, so an override has to call this version too.
void RewardPopupViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(24, 36, 24, 22);
  layout->setSpacing(12);
  auto* content = new Label;
  content->setFont(Font::system(15));
  content->setTextColor(kRewardMessageText);
  content->setNumberOfLines(0);
  content->setLineSpacing(4);
  // Called after the styling, so a subclass can still change the font or colour. contentLabel() is
  // null until this returns, so the message must go into the argument.
  fillContent(content);
  layout->addWidget(content, 1);
  contentLabel_ = content;
  auto* confirm = PopupButtons::makeActionButton(actionTitle_);
  layout->addWidget(confirm, 0, Qt::AlignHCenter);
  confirmButton_ = confirm;
}

void RewardPopupViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  // The tap handler holds the popup weakly and does nothing once it has been destroyed.
  QPointer<RewardPopupViewController> self(this);
  confirmButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Read now: the popup is gone when the block runs.
        const std::function<void()> participate = self->participateSuccessBlock();
        self->dismissHang([participate] {
          if (participate) participate();
        });
      },
      this);
}
