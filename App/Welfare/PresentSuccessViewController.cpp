#include "App/Welfare/PresentSuccessViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Font.h"

#include <QVBoxLayout>

namespace {
HangViewController::HangViewStyle presentSuccessStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(PresentSuccessViewController::kPanelWidth, PresentSuccessViewController::kPanelHeight);
  return style;
}
}  // namespace

PresentSuccessViewController::PresentSuccessViewController(QObject* parent)
    : HangViewController(presentSuccessStyle(), parent) {}

void PresentSuccessViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(24, 36, 24, 22);
  layout->setSpacing(12);
  auto* content = new Label;
  content->setFont(Font::system(15));
  content->setTextColor(QColor(0x55, 0x5F, 0x69));
  content->setNumberOfLines(0);
  content->setLineSpacing(4);
  content->setText(QStringLiteral("谢谢你送给星遥的第一束鲜花！星遥在话题里等你，一起去聊聊吧~"));
  layout->addWidget(content, 1);
  contentLabel_ = content;
  auto* confirm = PopupButtons::makeActionButton(QStringLiteral("去看看"));
  layout->addWidget(confirm, 0, Qt::AlignHCenter);
  confirmButton_ = confirm;
}

void PresentSuccessViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  QPointer<PresentSuccessViewController> self(this);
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
