#include "App/Shell/UpgradePromptViewController.h"

#include "App/Shell/PopupButtons.h"
#include "App/Shell/PopupMotion.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {
const QColor kUpgradeText(0x33, 0x33, 0x33);
const QColor kUpgradeSubtleText(0x77, 0x77, 0x77);
}  // namespace

UpgradePromptViewController::UpgradePromptViewController(QObject* parent) : ViewController(parent) {
  setModalPresentationStyle(ModalPresentationOverCurrentContext);
}

void UpgradePromptViewController::setHonoraryTitle(QString title) {
  honoraryTitle_ = std::move(title);
  showHonoraryTitle();
}

void UpgradePromptViewController::setContent(QString content) {
  content_ = std::move(content);
  showContent();
}

void UpgradePromptViewController::setUpgradeFeedbackEnum(UpgradeFeedbackEnum kind) {
  upgradeFeedbackEnum_ = kind;
  showFeedbackKind();
}

void UpgradePromptViewController::showHonoraryTitle() {
  if (titleLabel_) titleLabel_->setText(honoraryTitle_);
}

void UpgradePromptViewController::showContent() {
  if (contentLabel_) contentLabel_->setText(content_);
}

void UpgradePromptViewController::showFeedbackKind() {
  if (!bottomButton_) return;
  QString buttonTitle;
  switch (upgradeFeedbackEnum_) {
    case UpgradeFeedbackEnumNotice:
      if (iconImageView_) iconImageView_->setImage(Image::imageNamed(QStringLiteral("level_up_icon.png")));
      if (titleLabel_) titleLabel_->setText(honoraryTitle_);
      buttonTitle = QStringLiteral("我知道了");
      break;
    case UpgradeFeedbackEnumQuiz:
      if (iconImageView_) iconImageView_->setImage(Image::imageNamed(QStringLiteral("examination_icon.png")));
      if (titleLabel_) titleLabel_->setText(QString());
      buttonTitle = QStringLiteral("去答题");
      break;
  }
  for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted), unsigned(ControlStateDisabled)}) {
    bottomButton_->setTitle(buttonTitle, state);
  }
}

void UpgradePromptViewController::loadView() {
  auto* root = new QWidget;
  View::setBackgroundColor(root, QColor(0, 0, 0, 0));
  setView(root);
  auto* background = new Button(root);
  background->setGeometry(root->rect());
  View::pinToSuperviewEdges(background);
  dismissBGButton_ = background;

  auto* panel = new QWidget(root);
  panel->resize(kPanelWidth, kPanelHeight);
  View::setBackgroundColor(panel, Qt::white);
  View::layer(panel)->setCornerRadius(10);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(20, 28, 20, 22);
  layout->setSpacing(10);
  auto* icon = new ImageView;
  icon->setContentMode(ViewContentModeScaleAspectFit);
  icon->setFixedSize(96, 96);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  iconImageView_ = icon;
  auto* title = new Label;
  title->setFont(Font::system(20, QFont::Bold));
  title->setTextColor(kUpgradeText);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  titleLabel_ = title;
  auto* content = new Label;
  content->setFont(Font::system(14));
  content->setTextColor(kUpgradeSubtleText);
  content->setAlignment(Qt::AlignCenter);
  content->setNumberOfLines(0);
  content->setLineSpacing(4);
  layout->addWidget(content);
  contentLabel_ = content;
  layout->addStretch(1);
  auto* button = PopupButtons::makeActionButton(QString());
  layout->addWidget(button, 0, Qt::AlignHCenter);
  bottomButton_ = button;

  auto* close = PopupButtons::makeCloseButton(panel, kPanelWidth);
  dismissButton_ = close;

  upgradeView_ = panel;
  bottomConstraint_ = PopupMotion::makeBottomConstraint(root, panel);
}

void UpgradePromptViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QPointer<UpgradePromptViewController> self(this);
  auto close = [self](Control*) {
    if (self) self->dismissCompletion();
  };
  if (dismissBGButton_) dismissBGButton_->addTarget(ControlEventTouchUpInside, close, this);
  if (dismissButton_) dismissButton_->addTarget(ControlEventTouchUpInside, close, this);
  // In this order, so a quiz popup ends with an empty title.
  showHonoraryTitle();
  showContent();
  showFeedbackKind();
  if (bottomButton_) {
    bottomButton_->addTarget(
        ControlEventTouchUpInside,
        [self](Control*) {
          if (!self) return;
          std::function<void()> replay =
              self->upgradeFeedbackEnum_ == UpgradeFeedbackEnumQuiz ? self->replayActionBlock_ : std::function<void()>();
          self->dismissCompletion([replay] {
            if (replay) replay();
          });
        },
        this);
  }
}

void UpgradePromptViewController::presentInputView() {
  PopupMotion::showMatte(view(), nullptr);
}

void UpgradePromptViewController::dismissCompletion(std::function<void()> block) {
  if (leaving_) return;
  leaving_ = true;
  PopupMotion::leave(this, bottomConstraint_, [completion = dimissCompletionBlock_, block = std::move(block)] {
    if (completion) completion();
    if (block) block();
  });
}

void UpgradePromptViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (bottomConstraint_) bottomConstraint_->setConstant(PopupMotion::kHiddenBottom);
  presentInputView();
}

void UpgradePromptViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  PopupMotion::slidePanelIn(bottomConstraint_, upgradeView_);
}

void UpgradePromptViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  if (bottomConstraint_) bottomConstraint_->apply();
}
