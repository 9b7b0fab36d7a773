/*
 * Shows a level-up message as an icon, a title, a text and one button, where the kind decides the
 * icon, the title and what the button does. Each setter stores its value and updates the widgets
 * if they exist; viewDidLoad applies all the stored values again, so they may be set before or
 * after the view loads. The button closes the popup, and for a quiz it then runs the replay block.
 */
#include "App/Shell/UpgradePromptViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <QVBoxLayout>

namespace {
const QColor kUpgradeText(0x33, 0x33, 0x33);
const QColor kUpgradeSubtleText(0x77, 0x77, 0x77);

HangViewController::HangViewStyle upgradePromptStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(UpgradePromptViewController::kPanelWidth, UpgradePromptViewController::kPanelHeight);
  return style;
}
}  // namespace

UpgradePromptViewController::UpgradePromptViewController(QObject* parent)
    : HangViewController(upgradePromptStyle(), parent) {}

// Fills the title label whatever the kind is. On a loaded quiz popup the kind therefore has to be
// set again afterwards to empty the title.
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
  // There is no label until loadHangView has run, so an earlier title is only stored.
  if (titleLabel_) titleLabel_->setText(honoraryTitle_);
}

void UpgradePromptViewController::showContent() {
  if (contentLabel_) contentLabel_->setText(content_);
}

void UpgradePromptViewController::showFeedbackKind() {
  // loadHangView makes the button last, so without it the panel is not built yet and viewDidLoad
  // will call this again.
  if (!bottomButton_) return;
  QString buttonTitle;
  switch (upgradeFeedbackEnum_) {
    case UpgradeFeedbackEnumNotice:
      if (iconImageView_) iconImageView_->setImage(Image::imageNamed(QStringLiteral("level_up_icon.png")));
      // Brings back the title that an earlier quiz kind may have emptied.
      if (titleLabel_) titleLabel_->setText(honoraryTitle_);
      buttonTitle = QStringLiteral("我知道了");
      break;
    case UpgradeFeedbackEnumQuiz:
      if (iconImageView_) iconImageView_->setImage(Image::imageNamed(QStringLiteral("examination_icon.png")));
      // Empties only the label; honoraryTitle_ keeps the text for a change back to the notice.
      if (titleLabel_) titleLabel_->setText(QString());
      buttonTitle = QStringLiteral("去答题");
      break;
  }
  // Titles are set state by state, so all three change together; one left out could still show the
  // former kind's title.
  for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted), unsigned(ControlStateDisabled)}) {
    bottomButton_->setTitle(buttonTitle, state);
  }
}

void UpgradePromptViewController::loadHangView(QWidget* panel) {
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
  // Takes the spare height, so the button stays at the bottom however short the text is.
  layout->addStretch(1);
  // The title stays empty until showFeedbackKind sets the one for the kind.
  auto* button = PopupButtons::makeActionButton(QString());
  layout->addWidget(button, 0, Qt::AlignHCenter);
  bottomButton_ = button;
}

void UpgradePromptViewController::viewDidLoad() {
  // The base wires the background and the close button: both only close.
  HangViewController::viewDidLoad();
  // In this order, so a quiz popup ends with an empty title.
  showHonoraryTitle();
  showContent();
  showFeedbackKind();
  if (!bottomButton_) return;
  QPointer<UpgradePromptViewController> self(this);
  bottomButton_->addTarget(
      ControlEventTouchUpInside,
      [self](Control*) {
        if (!self) return;
        // Kind and block are read at the tap, so the latest values count, and copied because the
        // popup is gone when the block runs. A notice ignores its block: UpgradeController sets
        // one for both kinds, but only a quiz popup may open the quiz.
        std::function<void()> replay =
            self->upgradeFeedbackEnum_ == UpgradeFeedbackEnumQuiz ? self->replayActionBlock_ : std::function<void()>();
        self->dismissCompletion([replay] {
          if (replay) replay();
        });
      },
      this);
}
