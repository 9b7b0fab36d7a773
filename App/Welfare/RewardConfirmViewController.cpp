/*
 * Asks for a yes before a tip and reports it through a block, without sending any request itself.
 * loadHangView builds the title, the price and the confirm button; viewDidLoad then wires that
 * button. A tap copies confirmActionBlock_ and hands a wrapper to dismissCompletion, so the block
 * runs as part of the closing.
 */
#include "App/Welfare/RewardConfirmViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QVBoxLayout>

namespace {
HangViewController::HangViewStyle rewardConfirmStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(RewardConfirmViewController::kPanelWidth, RewardConfirmViewController::kPanelHeight);
  return style;
}
}  // namespace

RewardConfirmViewController::RewardConfirmViewController(QObject* parent)
    : HangViewController(rewardConfirmStyle(), parent) {}

void RewardConfirmViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(20, 32, 20, 24);
  layout->setSpacing(12);
  auto* title = new Label(QStringLiteral("打赏这条帖子"));
  title->setFont(Font::system(18, QFont::Bold));
  title->setTextColor(QColor(0x34, 0x34, 0x34));
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  titleLabel_ = title;

  // A price tag, not a control: it only shows what a tip costs.
  auto* price = new Button;
  price->setTitle(QStringLiteral("消耗 2 金币"));
  price->setTitleColor(QColor(0xFF, 0x8A, 0x00));
  price->setTitleFont(Font::system(15));
  price->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout->addWidget(price, 0, Qt::AlignHCenter);
  priceButton_ = price;
  // Takes up the spare height, which keeps the confirm button at the bottom of the panel.
  layout->addStretch(1);

  auto* join = PopupButtons::makeActionButton(QStringLiteral("确认打赏"));
  layout->addWidget(join, 0, Qt::AlignHCenter);
  joinButton_ = join;
}

void RewardConfirmViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  // The button is a QPointer filled by loadHangView; without a panel there is nothing to wire.
  if (!joinButton_) return;
  QPointer<RewardConfirmViewController> self(this);
  joinButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Read now: the popup is gone when the block runs.
        std::function<void()> confirm = self->confirmActionBlock_;
        // The wrapper captures the copy, not the popup. With no block set, the popup still closes
        // and nothing more happens.
        self->dismissCompletion([confirm] {
          if (confirm) confirm();
        });
      },
      this);
}
