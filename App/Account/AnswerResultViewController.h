#pragma once

#include "App/Account/AnswerResultEnum.h"
#include "App/Shell/HangViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <QPointer>

#include <functional>


// The quiz result popup: a picture, a sentence with the counts and one button, which after a pass
// opens the fan nameplate (animated) and after a failure a new quiz (not animated), both from the
// top-most screen once the popup has closed. The background and the close button only close it.
// The quiz presents it from "Main" ("AnswerResultActivity") without animation, then sets the
// counts and last the result; every setting of the result refreshes the panel.
class AnswerResultViewController : public HangViewController {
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
  // Runs after the popup has closed, before any follow-up (the base's dismissCompletionBlock).
  void setDimissCompletionBlock(std::function<void()> block) { setDismissCompletionBlock(std::move(block)); }

  QWidget* answerFailedView() const { return hangView(); }
  ImageView* answerResultImageView() const { return answerResultImageView_.data(); }
  Label* answerResultDescriptionLabel() const { return answerResultDescriptionLabel_.data(); }
  Button* bottomButton() const { return bottomButton_.data(); }

  // Puts the panel below the screen and fades the matte in.
  void presentInputView() { showHangOfMatteView(); }
  // Slides the panel out, clears the matte, dismisses, then runs dimissCompletionBlock and `block`.
  // A second call while the popup is leaving changes nothing.
  void dismissCompletion(std::function<void()> block = {}) { dismissHang(std::move(block)); }
  // A new quiz from the top-most screen, not animated.
  static void showQuestionView();
  // The fan nameplate from the top-most screen, animated.
  static void showNameplateView();

  void viewDidLoad() override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  void showAnswerResult();

  qint64 answerResultEnum_ = AnswerResultEnumFailed;
  qint64 correctCount_ = 0;
  qint64 questionsCount_ = 0;

  QPointer<ImageView> answerResultImageView_;
  QPointer<Label> answerResultDescriptionLabel_;
  QPointer<Button> bottomButton_;
};
