#pragma once

#include "App/Shell/HangViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QuestionViewModel;

// The level-up quiz: a centred popup that fetches a set of questions, shows one question at a time
// with its options as tappable lines, and gives 59 seconds for the whole set. When the last option
// is tapped or the time is up it closes and opens the result popup ("AnswerResultActivity") from
// the top-most screen; only a set answered all right passes, and then the pass request goes out.
// A tap on the dimmed background does nothing; the close button ends the quiz with no result.
// Open it from "Main" ("QuestionActivity") without animation; nothing has to be set.
class QuestionViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 300;
  static constexpr int kPanelHeight = 400;
  // The scroll view's content is 264 points wide; the labels lie inside it at these widths.
  static constexpr int kScrollContentWidth = 264;
  static constexpr int kQuestionLabelWidth = 216;
  static constexpr int kOptionLabelWidth = 190;
  static constexpr int kCountdownSeconds = 59;

  explicit QuestionViewController(QObject* parent = nullptr);
  ~QuestionViewController() override;

  // Runs after the quiz has closed, before any follow-up (the base's dismissCompletionBlock).
  void setDimissCompletionBlock(std::function<void()> block) { setDismissCompletionBlock(std::move(block)); }

  QuestionViewModel* viewModel() const { return viewModel_.get(); }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  QWidget* questionView() const { return hangView(); }
  Label* timerLabel() const { return timerLabel_.data(); }
  Label* progressLabel() const { return progressLabel_.data(); }
  ScrollView* scrollView() const { return scrollView_.data(); }
  QWidget* scrollContentView() const { return scrollContentView_.data(); }
  // The content view's height, as measured for the question on screen.
  int scrollContentHeight() const { return scrollContentHeight_; }
  // The option lines' tap recognisers, in option order.
  const QList<QPointer<GestureRecognizer>>& singleTaps() const { return singleTaps_; }
  // The labels of the question on screen: its title first, then its options.
  QList<Label*> questionLabels() const;

  // Puts the panel below the screen and fades the matte in.
  void presentInputView() { showHangOfMatteView(); }
  // Stops the countdown and the questions request, slides the panel out, clears the matte,
  // dismisses, then runs dimissCompletionBlock and `block`. A second call while the quiz is leaving
  // changes nothing.
  void dismissCompletion(std::function<void()> block = {}) { dismissHang(std::move(block)); }
  // The 59-second countdown; the time running out fails the quiz.
  void startTimer();
  // Lays out the next question, or finishes the quiz after the last one.
  void layoutQuestionContentView();
  // An option's tap: scores it and moves on.
  void handleSingleTap(GestureRecognizer* tap);
  // Sends the pass request when passed, then opens the result popup from the top-most screen.
  void showAnswerResult(bool passed);

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;
  void hangWillLeave() override;

 private:
  void showProgress();
  void showCountdown(int seconds);
  // Closes the quiz once and opens the result afterwards.
  void finish(bool passed);

  std::unique_ptr<QuestionViewModel> viewModel_;
  QPointer<PreloadViewController> preloadViewController_;
  QList<QPointer<GestureRecognizer>> singleTaps_;
  DispatchTimer countdown_;
  int remainingSeconds_ = kCountdownSeconds;
  int scrollContentHeight_ = 0;
  bool finished_ = false;

  // The panel's content under the close cross; the loading overlay lies over it.
  QPointer<QWidget> bodyView_;
  QPointer<Label> timerLabel_;
  QPointer<Label> progressLabel_;
  QPointer<ScrollView> scrollView_;
  QPointer<QWidget> scrollContentView_;
};
