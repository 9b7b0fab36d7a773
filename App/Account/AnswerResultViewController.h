#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "App/Account/AnswerResultEnum.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <functional>


// The quiz result popup: a picture, a sentence with the counts and one button, which after a pass
// opens the fan nameplate (animated) and after a failure a new quiz (not animated), both from the
// top-most screen once the popup has closed. The background and the close button only close it.
// The quiz presents it from "Main" ("AnswerResultActivity") without animation, then sets the
// counts and last the result; every setting of the result refreshes the panel.
class AnswerResultViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 290;
  static constexpr int kPanelHeight = 330;

  explicit AnswerResultViewController(QObject* parent = nullptr);

  qint64 answerResultEnum() const { return answerResultEnum_; }
  // Any value but the two results leaves the panel as it is.
  void setAnswerResultEnum(qint64 result);
  qint64 correctCount() const { return correctCount_; }
  void setCorrectCount(qint64 count) { correctCount_ = count; }
  qint64 questionsCount() const { return questionsCount_; }
  void setQuestionsCount(qint64 count) { questionsCount_ = count; }
  // Runs after the popup has closed, before any follow-up.
  void setDimissCompletionBlock(std::function<void()> block) { dimissCompletionBlock_ = std::move(block); }

  QWidget* answerFailedView() const { return answerFailedView_.data(); }
  Button* dismissBGButton() const { return dismissBGButton_.data(); }
  Button* dismissButton() const { return dismissButton_.data(); }
  LayoutConstant* bottomConstraint() const { return bottomConstraint_.data(); }
  ImageView* answerResultImageView() const { return answerResultImageView_.data(); }
  Label* answerResultDescriptionLabel() const { return answerResultDescriptionLabel_.data(); }
  Button* bottomButton() const { return bottomButton_.data(); }

  // Fades the matte in.
  void presentInputView();
  // Slides the panel out, clears the matte, dismisses, then runs dimissCompletionBlock and `block`.
  // A second call while the popup is leaving changes nothing.
  void dismissCompletion(std::function<void()> block = {});
  // A new quiz from the top-most screen, not animated.
  static void showQuestionView();
  // The fan nameplate from the top-most screen, animated.
  static void showNameplateView();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void showAnswerResult();

  qint64 answerResultEnum_ = AnswerResultEnumFailed;
  qint64 correctCount_ = 0;
  qint64 questionsCount_ = 0;
  std::function<void()> dimissCompletionBlock_;
  bool leaving_ = false;

  QPointer<QWidget> answerFailedView_;
  QPointer<Button> dismissBGButton_;
  QPointer<Button> dismissButton_;
  QPointer<LayoutConstant> bottomConstraint_;
  QPointer<ImageView> answerResultImageView_;
  QPointer<Label> answerResultDescriptionLabel_;
  QPointer<Button> bottomButton_;
};
