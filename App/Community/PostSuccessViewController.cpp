#include "App/Community/PostSuccessViewController.h"

#include "App/Shell/PopupButtons.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/UI/AttributedString.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QVBoxLayout>

namespace {
HangViewController::HangViewStyle postSuccessStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(PostSuccessViewController::kPanelWidth, PostSuccessViewController::kPanelHeight);
  return style;
}

const QColor kPostSuccessText(0x55, 0x5F, 0x69);
}  // namespace

PostSuccessViewController::PostSuccessViewController(QObject* parent) : HangViewController(postSuccessStyle(), parent) {}

AttributedString PostSuccessViewController::rewardText() {
  const QString first = QStringLiteral("恭喜你完成发帖任务！奖励");
  const QString reward = QStringLiteral("鲜花x1 澜星币x5");
  const QString last = QStringLiteral("~想知道更多经验和澜星币的获取方式吗？跟我来吧！！");
  AttributedString text(QStringLiteral("%1%2%3").arg(first, reward, last));
  AttributedString::Attributes colour;
  colour.foregroundColor = HexConvert::colorFromHexString(kRewardColor);
  text.addAttributes(colour, int(first.size()), int(reward.size()));
  return text;
}

void PostSuccessViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(24, 36, 24, 22);
  layout->setSpacing(12);
  auto* content = new Label;
  content->setFont(Font::system(15));
  content->setTextColor(kPostSuccessText);
  content->setNumberOfLines(0);
  content->setLineSpacing(4);
  content->setAttributedText(rewardText());
  layout->addWidget(content, 1);
  contentLabel_ = content;
  auto* confirm = PopupButtons::makeActionButton(QStringLiteral("跟我来"));
  layout->addWidget(confirm, 0, Qt::AlignHCenter);
  confirmButton_ = confirm;
}

void PostSuccessViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  QPointer<PostSuccessViewController> self(this);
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
