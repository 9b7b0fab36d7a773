/*
 * Fills a fixed panel with the identifier and a confirm button, and makes that button leave the
 * popup. The button is made in loadHangView and wired in viewDidLoad, after the base class has had
 * its turn.
 */
#include "App/Shell/PopupPlaceholder.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <QVBoxLayout>

namespace {
// A function, because the style must be complete before the base constructor receives it.
HangViewController::HangViewStyle popupPlaceholderStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(PopupPlaceholder::kPanelWidth, PopupPlaceholder::kPanelHeight);
  return style;
}
}  // namespace

PopupPlaceholder::PopupPlaceholder(QString identifier, QObject* parent)
    : HangViewController(popupPlaceholderStyle(), parent), identifier_(std::move(identifier)) {}

void PopupPlaceholder::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(16, 24, 16, 24);
  auto* label = new Label(identifier_);
  label->setAlignment(Qt::AlignCenter);
  label->setTextColor(QColor(0x8A, 0x9A, 0xA8));
  // The label takes the spare height, which pushes the button to the bottom.
  layout->addWidget(label, 1);

  auto* confirm = PopupButtons::makeActionButton(QStringLiteral("确定"));
  layout->addWidget(confirm, 0, Qt::AlignHCenter);
  confirmButton_ = confirm;
}

void PopupPlaceholder::viewDidLoad() {
  HangViewController::viewDidLoad();
  // A subclass may build its panel without this button; then there is nothing to wire.
  if (!confirmButton_) return;
  QPointer<PopupPlaceholder> self(this);
  confirmButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Read now: the popup is gone when the block runs.
        std::function<void()> participate = self->participateSuccessBlock();
        // The block holds its own copy of the opener's function and nothing of the popup, so it
        // can run after the popup is gone.
        self->dismissHang([participate] {
          if (participate) participate();
        });
      },
      this);
}
