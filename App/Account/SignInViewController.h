#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <QPointer>

#include <functional>

// The daily sign-in popup ("SignInActivity"): the user's avatar, the days signed in without a
// break, a message and the experience of today or tomorrow, read from SigninManage each time it is
// about to be shown; it sends no request. Open it like every centred popup: instantiate it from
// "Main", present it without animation, then set aboutActionBlock (read only when the about
// button is tapped). The background and the close button close it; the about button closes it and
// then runs aboutActionBlock.
class SignInViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 300;

  explicit SignInViewController(QObject* parent = nullptr);

  // Runs after the popup has gone, when the about button closed it.
  std::function<void()> aboutActionBlock() const { return aboutActionBlock_; }
  void setAboutActionBlock(std::function<void()> block) { aboutActionBlock_ = std::move(block); }
  // Runs after every closing, before the block given to dismissCompletion().
  std::function<void()> dimissCompletionBlock() const { return dismissCompletionBlock(); }
  void setDimissCompletionBlock(std::function<void()> block) { setDismissCompletionBlock(std::move(block)); }

  // ---- the scene's parts ----
  QWidget* signInView() const { return hangView(); }
  ImageView* iconImageView() const { return iconImageView_.data(); }
  Label* signInDayLable() const { return signInDayLable_.data(); }
  Label* describeLable() const { return describeLable_.data(); }
  Label* exLable() const { return exLable_.data(); }
  Button* aboutButton() const { return aboutButton_.data(); }

  // Fills the panel from today's sign-in and the logged-in user's avatar.
  void reloadData();
  // Puts the panel below the screen and fades the matte in.
  void presentInputView();
  // Slides the panel out, clears the matte, dismisses the popup, then runs dimissCompletionBlock and
  // `block`.
  void dismissCompletion(std::function<void()> block = {});

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  void showAvatar();

  std::function<void()> aboutActionBlock_;
  QPointer<ImageView> iconImageView_;
  QPointer<Label> signInDayLable_;
  QPointer<Label> describeLable_;
  QPointer<Label> exLable_;
  QPointer<Button> aboutButton_;
};
