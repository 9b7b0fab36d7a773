#pragma once

#include "App/Shell/HangViewController.h"
#include "Platform/UI/Button.h"

#include <QPointer>

// The popup that tells a blacklisted user that sending is disabled ("DisableSendMsgActivity"). The
// tab root presents a new one, without animation, on the top-most screen each time the login session
// reports the user blacklisted, so a later report stacks a second popup over the first; the opener
// sets nothing. A centred popup whose panel waits 300 points below the screen; it has no close cross
// and the background does nothing: its "知道了" button calls dismiss().
class DisableSendMsgViewController : public HangViewController {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 280;
  static constexpr int kPanelHeight = 220;
  // Bottom distance that keeps the panel below the screen.
  static constexpr qreal kHiddenBottom = -300;

  explicit DisableSendMsgViewController(QObject* parent = nullptr);

  QWidget* disableSendMsgView() const { return hangView(); }
  Button* confirmButton() const { return confirmButton_.data(); }

  // Puts the panel below the screen and fades the matte in.
  void presentInputView() { showHangOfMatteView(); }
  // Slides the panel down, clears the matte, then dismisses the popup without animation. A second
  // call while the popup leaves changes nothing.
  void dismiss() { dismissHang(); }

 protected:
  void loadHangView(QWidget* panel) override;

 private:
  QPointer<Button> confirmButton_;
};
