/*
 * Runs a timed quiz in a popup panel: it requests a question set, shows one question at a time and
 * hands the verdict to a result popup. viewDidLoad wires the view model's request, whose answer
 * lays out the first question and starts the countdown. From then on a tap is scored and the next
 * question laid out, until the set or the time runs out and finish is called. Taps, ticks, finish
 * and hangWillLeave share the finished_ flag, so a quiz that is ending ignores further input.
 */
#include "App/Account/QuestionViewController.h"

#include "App/Account/AnswerResultViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Question.h"
#include "CoreLib/Models/QuestionOption.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/QuestionViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

namespace {
constexpr int kLabelFontSize = 14;
constexpr int kTopAndBottomInset = 24;
// The side insets and the label widths fill the 264-point content: 24 + 216 + 24 for the question,
// 37 + 190 + 37 for an option.
constexpr int kQuestionSideInset = 24;
constexpr int kOptionSideInset = 37;
constexpr int kOptionSpacing = 19;
constexpr int kHeaderHeight = 60;
constexpr int kScrollBottomInset = 18;
const QColor kTimerColor(0x52, 0xBF, 0xFF);
const QColor kProgressColor(0x77, 0x77, 0x77);

Label* questionTextLabel(const QString& text, QWidget* parent) {
  auto* label = new Label(parent);
  label->setFont(Font::system(kLabelFontSize));
  label->setTextColor(HexConvert::colorFromHexString(QStringLiteral("#343434")));
  label->setNumberOfLines(0);
  label->setText(text);
  return label;
}

HangViewController::HangViewStyle questionStyle() {
  HangViewController::HangViewStyle style;
  style.size = QSize(QuestionViewController::kPanelWidth, QuestionViewController::kPanelHeight);
  // A tap on the dimmed background leaves the quiz open: only the close button ends it.
  style.backgroundDismisses = false;
  return style;
}
}  // namespace

QuestionViewController::QuestionViewController(QObject* parent) : HangViewController(questionStyle(), parent) {}

// Defined here because the header only forward-declares QuestionViewModel, and unique_ptr needs
// the complete type to delete it.
QuestionViewController::~QuestionViewController() = default;

QList<Label*> QuestionViewController::questionLabels() const {
  QList<Label*> labels;
  if (!scrollContentView_) return labels;
  for (QObject* child : scrollContentView_->children())
    if (auto* label = qobject_cast<Label*>(child)) labels.append(label);
  return labels;
}

void QuestionViewController::loadHangView(QWidget* panel) {
  // Everything but the close cross, so the loading overlay, which raises itself over what it
  // covers, never covers the cross: the quiz can always be left, whatever the overlay shows.
  auto* body = new QWidget(panel);
  body->setGeometry(panel->rect());
  View::pinToSuperviewEdges(body);
  bodyView_ = body;

  auto* timer = new Label(body);
  timer->setFont(Font::system(16, QFont::Bold));
  timer->setTextColor(kTimerColor);
  timer->setGeometry(18, 14, 140, 22);
  timerLabel_ = timer;
  auto* progress = new Label(body);
  progress->setFont(Font::system(13));
  progress->setTextColor(kProgressColor);
  progress->setGeometry(18, 36, 200, 18);
  progressLabel_ = progress;

  auto* scroll = new ScrollView(body);
  // Centres the content: (300 - 264) / 2 leaves 18 points at each side, and 400 - 60 - 18 gives a
  // height of 322.
  scroll->setGeometry((kPanelWidth - kScrollContentWidth) / 2, kHeaderHeight, kScrollContentWidth,
                      kPanelHeight - kHeaderHeight - kScrollBottomInset);
  scroll->setAlwaysBounceVertical(true);
  scrollView_ = scroll;
  auto* content = new QWidget(scroll->contentView());
  content->setGeometry(0, 0, kScrollContentWidth, 0);
  scrollContentView_ = content;
}

void QuestionViewController::viewDidLoad() {
  // The base wires the close button; the background does nothing (questionStyle).
  HangViewController::viewDidLoad();
  QPointer<QuestionViewController> self(this);

  viewModel_ = std::make_unique<QuestionViewModel>();
  viewModel_->nextRespondQuestionIndexObservable().observe(this, [self](const qint64&) {
    if (self) self->showProgress();
  });

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(bodyView_, this);
  if (Button* retry = preloadViewController_->reloadButton()) {
    retry->addTarget(
        ControlEventTouchUpInside,
        [self](Control*) {
          if (!self) return;
          // Set before the request starts, so that a result arriving at once is not covered again
          // by the loading state.
          if (self->preloadViewController_) self->preloadViewController_->setType(PreloadTypeEnumLoading);
          self->viewModel_->requestQuestionCommand().execute();
        },
        this);
  }

  // The view model subscribed first, so the set is stored when the first question is laid out.
  viewModel_->requestQuestionCommand().values().subscribe([self](const auto&) {
    if (!self) return;
    if (self->preloadViewController_) self->preloadViewController_->setType(PreloadTypeEnumContent);
    self->layoutQuestionContentView();
    // The clock starts after the first question is laid out, so the time spent loading or retrying
    // does not count.
    self->startTimer();
  });
  viewModel_->requestQuestionCommand().errors().subscribe([self](const ErrorBean&) {
    if (self && self->preloadViewController_) self->preloadViewController_->setType(PreloadTypeEnumReload);
  });

  viewModel_->requestQuestionCommand().execute();
  // Only while the request is still out: an answer that came at once has already shown the content.
  if (viewModel_->requestQuestionCommand().executing().get()) preloadViewController_->setType(PreloadTypeEnumLoading);
}

void QuestionViewController::showProgress() {
  if (!progressLabel_ || !viewModel_) return;
  progressLabel_->setText(QStringLiteral("当前进度: %1/%2")
                              .arg(viewModel_->nextRespondQuestionIndex())
                              .arg(viewModel_->questions().size()));
}

void QuestionViewController::showCountdown(int seconds) {
  if (timerLabel_) timerLabel_->setText(QStringLiteral("倒计时：%1s").arg(seconds, 2, 10, QLatin1Char('0')));
}

// Counts ticks, one a second. Ticks 1 to 59 show 59 down to 01; the 60th shows 00 and fails the
// quiz. Starting again sets the count back to 59.
void QuestionViewController::startTimer() {
  remainingSeconds_ = kCountdownSeconds;
  QPointer<QuestionViewController> self(this);
  countdown_.setEventHandler([self] {
    if (!self || self->finished_) return;
    if (self->remainingSeconds_ > 0) {
      self->showCountdown(self->remainingSeconds_);
      --self->remainingSeconds_;
      return;
    }
    self->countdown_.cancel();
    self->showCountdown(0);
    self->finish(false);
  });
  countdown_.start(0, 1000);
}

void QuestionViewController::layoutQuestionContentView() {
  if (!scrollContentView_ || !viewModel_) return;
  // Later: the tapped option's recogniser is still running its action.
  for (QObject* child : scrollContentView_->children()) {
    if (!child->isWidgetType()) continue;
    View::removeFromSuperview(static_cast<QWidget*>(child));
    child->deleteLater();
  }
  if (scrollView_) scrollView_->setContentOffset(QPointF(0, 0), true);

  // The view model is asked for the next question first and only then whether the set is over.
  // When it is, the verdict goes to finish and no new question is laid out.
  const std::shared_ptr<Question> question = viewModel_->nextQuestion();
  if (viewModel_->isLastQuestion()) {
    finish(viewModel_->passExamination());
    return;
  }

  // The list must match the options on screen, since a recogniser's position in it is the option's
  // index.
  singleTaps_.clear();
  // An empty set shows an empty question without options.
  Label* title = questionTextLabel(question ? question->title() : QString(), scrollContentView_);
  const int titleHeight = title->sizeThatFits(kQuestionLabelWidth).height();
  title->setGeometry(kQuestionSideInset, kTopAndBottomInset, kQuestionLabelWidth, titleHeight);
  title->show();
  // contentHeight sums the heights while y follows the bottom edge of the last line placed. With a
  // title of 20 and two options of 17, the options start at 63 and 99, the last ends at 116, and
  // the closing inset makes the content 140 high.
  int contentHeight = titleHeight + kTopAndBottomInset;
  int y = kTopAndBottomInset + titleHeight;

  QPointer<QuestionViewController> self(this);
  const auto options = question ? question->options() : QList<std::shared_ptr<QuestionOption>>();
  for (const auto& option : options) {
    // A null option still gets an empty, tappable line, so the later indexes stay in step with the
    // question's options.
    Label* line = questionTextLabel(option ? option->title() : QString(), scrollContentView_);
    const int height = line->sizeThatFits(kOptionLabelWidth).height();
    y += kOptionSpacing;
    line->setGeometry(kOptionSideInset, y, kOptionLabelWidth, height);
    line->show();
    y += height;
    contentHeight += height + kOptionSpacing;
    View::setUserInteractionEnabled(line, true);
    auto* tap = new TapGestureRecognizer(line);
    tap->addTarget([self](GestureRecognizer* recognizer) {
      if (self) self->handleSingleTap(recognizer);
    });
    tap->attachTo(line);
    singleTaps_.append(tap);
  }
  contentHeight += kTopAndBottomInset;

  scrollContentHeight_ = contentHeight;
  scrollContentView_->resize(kScrollContentWidth, contentHeight);
  if (scrollView_) scrollView_->setContentSize(QSizeF(kScrollContentWidth, contentHeight));
}

void QuestionViewController::handleSingleTap(GestureRecognizer* tap) {
  if (finished_ || !viewModel_) return;
  // A recogniser that is not in the current list, such as one from an earlier question, gives -1
  // and scores nothing.
  const qsizetype option = singleTaps_.indexOf(tap);
  if (option < 0) return;
  // Scores before laying out, because the layout asks the view model for the next question.
  viewModel_->verifyAnswerOption(option);
  layoutQuestionContentView();
}

// The countdown and the last question both come here, and the first call wins. finished_ is set
// before the dismissal, so a tap or tick during the slide-out cannot end the quiz a second time.
// The result waits for the completion block.
void QuestionViewController::finish(bool passed) {
  if (finished_) return;
  finished_ = true;
  countdown_.cancel();
  QPointer<QuestionViewController> self(this);
  dismissCompletion([self, passed] {
    if (self) self->showAnswerResult(passed);
  });
}

void QuestionViewController::showAnswerResult(bool passed) {
  if (!viewModel_) return;
  // The request outlives this screen; the engine stores the user's new record when it answers.
  if (passed) viewModel_->requestAnswerSuccessCommand().execute();
  // The pass request has already gone out, so a missing window, screen or result controller costs
  // the popup but not the request.
  Window* window = Window::keyWindow();
  ViewController* top = window ? window->topMostViewController() : nullptr;
  if (!top) return;
  auto* result = qobject_cast<AnswerResultViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main"))
          .instantiateViewControllerWithIdentifier(QStringLiteral("AnswerResultActivity")));
  if (!result) return;
  top->presentViewController(result, false);
  result->setQuestionsCount(viewModel_->questions().size());
  result->setCorrectCount(viewModel_->correctCount());
  result->setAnswerResultEnum(passed ? AnswerResultEnumPassed : AnswerResultEnumFailed);
}

// Also covers the exits that do not pass through finish, such as the close button: with finished_
// set, a later finish returns at once and no result popup opens.
void QuestionViewController::hangWillLeave() {
  // No tick and no answer reaches a quiz that is leaving.
  finished_ = true;
  countdown_.cancel();
  if (viewModel_) viewModel_->cancelRequestQuestionCommand().execute();
}
