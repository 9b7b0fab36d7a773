#pragma once

#include "App/Community/FeedbackViewModel.h"
#include "App/Media/PublishPicturesController.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "Platform/UI/TextViewDelegate.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

// The feedback form (storyboard "Main", "FeedbackActivity"), pushed by the Me tab without any
// setting: a text and up to nine pictures, sent through the post submitter as a feedback. The send
// button is enabled by a text of 10 or more characters as typed, or by a picture. A success pops the
// form; a failure says why and keeps everything. While a send runs the HUD covers the bar too and
// the swipe back is refused. Going back with a text or a picture asks first. The text takes the keys
// from the moment the form begins to slide in.
class FeedbackViewController : public ViewController, public TextViewDelegate {
  Q_OBJECT
 public:
  static inline const QString kSentText = QStringLiteral("提交成功，您的建议将帮助我们更快的提高");

  explicit FeedbackViewController(QObject* parent = nullptr);
  ~FeedbackViewController() override;

  FeedbackViewModel& viewModel() { return viewModel_; }
  QList<std::shared_ptr<LocalPhoto>> originalImages() const;
  PublishPicturesController* pictures() const { return pictures_; }
  NMJSTextView* inputTextView() const { return inputTextView_; }
  QWidget* placeholderTextView() const { return placeholderTextView_; }
  Button* commitButton() const { return commitButton_; }
  PublishPicturesGridView* collectionView() const { return collectionView_; }
  ProgressHUD* hud() const { return hud_; }
  ViewController* naverVC() const { return naverVC_; }
  bool canGestureRecognizer() const { return canGestureRecognizer_; }

  // The back step: straight to the Me tab when nothing was entered, else the question first.
  void goBackAction() override;
  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) override;
  void textViewDidChange(TextView* textView) override;

 protected:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  void updatePostSignal();
  void commit();

  FeedbackViewModel viewModel_;
  Observable<bool> validInputTextSignal_{false};
  Observable<bool> validInputImageSignal_{false};
  Observable<bool> postSignal_{false};
  bool canGestureRecognizer_ = true;

  QPointer<NMJSTextView> inputTextView_;
  QPointer<QWidget> placeholderTextView_;
  QPointer<Button> commitButton_;
  QPointer<PublishPicturesGridView> collectionView_;
  QPointer<ViewController> naverVC_;
  QPointer<ProgressHUD> hud_;
  QPointer<PublishPicturesController> pictures_;
};
