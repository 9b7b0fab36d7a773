#include "App/Welfare/WelfareConfirmViewController.h"

#include "App/Shell/PopupButtons.h"
#include "CoreLib/ViewModels/IWelfareConfirmViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
HangViewController::HangViewStyle welfareConfirmStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(WelfareConfirmViewController::kPanelWidth, WelfareConfirmViewController::kPanelHeight);
  return style;
}
const QColor kWelfareConfirmText(0x34, 0x34, 0x34);
const QColor kWelfareConfirmPrice(0xFF, 0x8A, 0x00);
}  // namespace

WelfareConfirmViewController::WelfareConfirmViewController(QObject* parent)
    : HangViewController(welfareConfirmStyle(), parent) {}

void WelfareConfirmViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(20, 32, 20, 24);
  layout->setSpacing(12);
  auto* heading = new Label(QStringLiteral("确认参与"));
  heading->setFont(Font::system(18, QFont::Bold));
  heading->setTextColor(kWelfareConfirmText);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);

  auto* title = new Label;
  title->setFont(Font::system(15));
  title->setTextColor(kWelfareConfirmText);
  title->setAlignment(Qt::AlignCenter);
  title->setNumberOfLines(2);
  layout->addWidget(title);
  titleLabel_ = title;

  auto* priceRow = new QHBoxLayout;
  priceRow->addStretch(1);
  auto* cost = new Label(QStringLiteral("需要消耗"));
  cost->setFont(Font::system(14));
  cost->setTextColor(QColor(0x88, 0x88, 0x88));
  priceRow->addWidget(cost);
  // A price tag, not a control: its normal-state title is the price.
  auto* price = new Button;
  price->setTitleColor(kWelfareConfirmPrice);
  price->setTitleFont(Font::system(16, QFont::Bold));
  price->setAttribute(Qt::WA_TransparentForMouseEvents);
  priceRow->addWidget(price);
  auto* unit = new Label(QStringLiteral("金币"));
  unit->setFont(Font::system(14));
  unit->setTextColor(QColor(0x88, 0x88, 0x88));
  priceRow->addWidget(unit);
  priceRow->addStretch(1);
  layout->addLayout(priceRow);
  priceButton_ = price;
  layout->addStretch(1);

  auto* join = PopupButtons::makeActionButton(QStringLiteral("确认参与"));
  layout->addWidget(join, 0, Qt::AlignHCenter);
  joinButton_ = join;
}

void WelfareConfirmViewController::setViewModel(std::shared_ptr<IWelfareConfirmViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (isViewLoaded()) showViewModel();
}

void WelfareConfirmViewController::showViewModel() {
  if (!viewModel_) return;
  if (titleLabel_) titleLabel_->setText(viewModel_->title());
  if (priceButton_) {
    priceButton_->setTitle(QString::number(viewModel_->price()));
    priceButton_->adjustSize();
  }
}

void WelfareConfirmViewController::viewDidLoad() {
  HangViewController::viewDidLoad();
  showViewModel();
  if (!joinButton_) return;
  QPointer<WelfareConfirmViewController> self(this);
  joinButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        std::function<void()> confirm = self->confirmActionBlock_;
        self->dismiss();
        // At the tap, while the panel slides away.
        if (confirm) confirm();
      },
      this);
}

void WelfareConfirmViewController::viewWillAppear(bool animated) {
  HangViewController::viewWillAppear(animated);
  // The host keeps this popup and changes its giveaway's fields between presentations.
  showViewModel();
}
