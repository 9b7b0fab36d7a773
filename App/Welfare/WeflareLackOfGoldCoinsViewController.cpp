/*
 * Shows a fixed message and a single link button whose action belongs to the opener. loadHangView
 * builds the widgets and viewDidLoad wires the button. A tap closes the popup through
 * dismissCompletion, which is handed a wrapper around tagActionBlock_, so the link is followed
 * only as part of the closing.
 */
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QVBoxLayout>

namespace {
HangViewController::HangViewStyle lackOfGoldCoinsStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(WeflareLackOfGoldCoinsViewController::kPanelWidth, WeflareLackOfGoldCoinsViewController::kPanelHeight);
  return style;
}
}  // namespace

WeflareLackOfGoldCoinsViewController::WeflareLackOfGoldCoinsViewController(QObject* parent)
    : HangViewController(lackOfGoldCoinsStyle(), parent) {}

void WeflareLackOfGoldCoinsViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(20, 36, 20, 24);
  layout->setSpacing(12);
  auto* message = new Label(QStringLiteral("金币不足"));
  message->setFont(Font::system(18, QFont::Bold));
  message->setTextColor(QColor(0x34, 0x34, 0x34));
  message->setAlignment(Qt::AlignCenter);
  layout->addWidget(message);
  messageLabel_ = message;
  auto* hint = new Label(QStringLiteral("你的金币不够了，快去赚些金币吧"));
  hint->setFont(Font::system(14));
  hint->setTextColor(QColor(0x88, 0x88, 0x88));
  hint->setAlignment(Qt::AlignCenter);
  // Zero means no limit on lines: the hint wraps inside the 240 pixels left between the margins
  // (280 - 20 - 20).
  hint->setNumberOfLines(0);
  layout->addWidget(hint);
  layout->addStretch(1);

  auto* sure = PopupButtons::makeActionButton(QStringLiteral("如何获得金币"));
  layout->addWidget(sure, 0, Qt::AlignHCenter);
  sureButton_ = sure;
}

void WeflareLackOfGoldCoinsViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  // The button is null until loadHangView has stored it, and then there is nothing to wire.
  if (!sureButton_) return;
  QPointer<WeflareLackOfGoldCoinsViewController> self(this);
  sureButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Copied before the popup leaves, so the wrapper below needs nothing from the popup when
        // it runs. An unset block is skipped and the popup just closes.
        std::function<void()> link = self->tagActionBlock_;
        self->dismissCompletion([link] {
          if (link) link();
        });
      },
      this);
}
