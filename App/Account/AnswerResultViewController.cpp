/*
 * Fills the quiz result panel and decides where its button leads. loadHangView() creates the
 * picture, sentence and button without content, and showAnswerResult() fills them from the stored
 * result and counts. That fill runs in viewDidLoad() and again on each setAnswerResultEnum(), so
 * the result may be set before or after the view loads. The count setters just store their
 * numbers, so a count set after the result stays off the panel until the next fill. A tap closes
 * the popup first and opens the next screen afterwards.
 */
#include "App/Account/AnswerResultViewController.h"

#include "App/Shell/PopupButtons.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/Window.h"

#include <QVBoxLayout>

namespace {
const QColor kAnswerText(0x55, 0x55, 0x55);

// Looked up at each call rather than kept, because the top-most screen changes when the popup
// closes. Null when there is no key window.
ViewController* topMostPresentedViewController() {
  Window* window = Window::keyWindow();
  return window ? window->topMostViewController() : nullptr;
}

// Does nothing when there is no screen to present from or the storyboard yields no controller for
// the identifier.
void presentFromTopMost(const QString& identifier, bool animated) {
  ViewController* top = topMostPresentedViewController();
  if (!top) return;
  ViewController* next =
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(identifier);
  if (next) top->presentViewController(next, animated);
}

// A free function, because the style is an argument to the base constructor, which runs before
// this class's own members exist.
HangViewController::HangViewStyle answerResultStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(AnswerResultViewController::kPanelWidth, AnswerResultViewController::kPanelHeight);
  return style;
}
}  // namespace

AnswerResultViewController::AnswerResultViewController(QObject* parent)
    : HangViewController(answerResultStyle(), parent) {}

void AnswerResultViewController::setAnswerResultEnum(qint64 result) {
  answerResultEnum_ = result;
  showAnswerResult();
}

// With 7 right out of 10 and a failed result, %1 becomes 7 and %2 becomes 10. The pass text uses
// the question count alone.
void AnswerResultViewController::showAnswerResult() {
  QString image;
  QString description;
  QString buttonTitle;
  switch (answerResultEnum_) {
    case AnswerResultEnumPassed:
      image = QStringLiteral("answer_successed.png");
      description = QStringLiteral("恭喜你成功答对%1题，已达到小澜星晋升标准，快去查看铭牌炫耀一下吧").arg(questionsCount_);
      buttonTitle = QStringLiteral("查看我的官方粉丝铭牌");
      break;
    case AnswerResultEnumFailed:
      image = QStringLiteral("answer_failed.png");
      // A pass needs every answer right, so the number needed is the number of questions.
      description = QStringLiteral("答题失败，本次正确%1题，需要答对%2题才能升级为小澜星。不要灰心再试一次吧！")
                        .arg(correctCount_)
                        .arg(questionsCount_);
      buttonTitle = QStringLiteral("再试一次");
      break;
    default:
      return;
  }
  // The views are checked one by one, since the result can be set before loadHangView() has made
  // them.
  if (answerResultImageView_) answerResultImageView_->setImage(Image::imageNamed(image));
  if (answerResultDescriptionLabel_) answerResultDescriptionLabel_->setText(description);
  if (bottomButton_) {
    // The title is set for each of the three states, so a pressed or disabled button doesn't keep
    // a text from an earlier result.
    for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted), unsigned(ControlStateDisabled)})
      bottomButton_->setTitle(buttonTitle, state);
  }
}

void AnswerResultViewController::loadHangView(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(24, 28, 24, 22);
  layout->setSpacing(14);
  auto* image = new ImageView;
  image->setContentMode(ViewContentModeScaleAspectFit);
  image->setFixedSize(110, 110);
  layout->addWidget(image, 0, Qt::AlignHCenter);
  answerResultImageView_ = image;
  auto* description = new Label;
  description->setFont(Font::system(14));
  description->setTextColor(kAnswerText);
  description->setAlignment(Qt::AlignCenter);
  description->setNumberOfLines(0);
  description->setLineSpacing(4);
  layout->addWidget(description);
  answerResultDescriptionLabel_ = description;
  layout->addStretch(1);
  // The title stays empty here; showAnswerResult() supplies it once the result is known.
  auto* button = PopupButtons::makeActionButton(QString(), 220);
  layout->addWidget(button, 0, Qt::AlignHCenter);
  bottomButton_ = button;
}

void AnswerResultViewController::viewDidLoad() {
  // The base wires the background and the close button: both only close.
  HangViewController::viewDidLoad();
  QPointer<AnswerResultViewController> self(this);
  if (bottomButton_) {
    bottomButton_->addTarget(
        ControlEventTouchUpInside,
        [self](Control*) {
          if (!self) return;
          // Read now: what follows is chosen by the result at the moment of the tap.
          const qint64 result = self->answerResultEnum_;
          // The follow-up captures the number alone and calls static methods, so it doesn't need
          // the popup to be alive when it runs. A value that is neither result closes the popup
          // and opens nothing.
          self->dismissCompletion([result] {
            if (result == AnswerResultEnumPassed) showNameplateView();
            if (result == AnswerResultEnumFailed) showQuestionView();
          });
        },
        this);
  }
  // Catches up with a result set before the views existed. If none was set, the defaults show the
  // failure text with both counts at 0.
  showAnswerResult();
}

void AnswerResultViewController::showQuestionView() {
  presentFromTopMost(QStringLiteral("QuestionActivity"), false);
}

void AnswerResultViewController::showNameplateView() {
  presentFromTopMost(QStringLiteral("NameplateActivity"), true);
}
