#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

// The popup that tells a blacklisted user that sending is disabled ("DisableSendMsgActivity"). The
// tab root presents a new one, without animation, on the top-most screen each time the login session
// reports the user blacklisted, so a later report stacks a second popup over the first; the opener
// sets nothing. Coming, the panel waits below the screen while the matte fades in, then rises to the
// vertical centre; its "知道了" button calls dismiss(), which plays that backwards and then removes
// the popup without a transition.
class DisableSendMsgViewController : public ViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 220;
  // Bottom distance that keeps the panel below the screen.
  static constexpr qreal kHiddenBottom = -300;

  explicit DisableSendMsgViewController(QObject* parent = nullptr);

  QWidget* disableSendMsgView() const { return disableSendMsgView_.data(); }
  // The panel's bottom edge distance above the bottom of the screen.
  LayoutConstant* bottomConstraint() const { return bottomConstraint_.data(); }
  Button* confirmButton() const { return confirmButton_.data(); }

  // Fades the matte in.
  void presentInputView();
  // Slides the panel down, clears the matte, then dismisses the popup without animation. A second
  // call while the popup leaves changes nothing.
  void dismiss();
  bool isLeaving() const { return leaving_; }

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  QPointer<QWidget> disableSendMsgView_;
  QPointer<LayoutConstant> bottomConstraint_;
  QPointer<Button> confirmButton_;
  bool leaving_ = false;
};
