#pragma once

#include "App/Shell/PopupMotion.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QSize>

#include <functional>


// The base of every centred popup: the welcome guide, the first-post and first-gift rewards, prop
// exchange, flower gift, the level-up popup, the level-up quiz and its result, the daily sign-in and
// the blacklisted popups, the tip and participation confirmations and the not-enough-coins popup
// (docs/reader-actions.md). Open one like this: instantiate it from "Main", set its properties and
// blocks, present it without animation; it animates itself (PopupMotion): the matte fades in while
// the panel waits below the screen, then the panel slides to the centre; dismissHang() plays it
// backwards and runs the completion blocks once the popup is gone. Blocks are read only when a
// button is used, so an opener may set them just after presenting.
//
// The base builds what every popup shares: the transparent view over the screen below, the
// background button, the white panel with rounded corners at the size the popup gives
// (HangViewStyle), the close cross laid over the panel's content, and the bottom constraint that
// moves the panel. The popup fills the panel in loadHangView(). A popup whose panel is not of that
// kind leaves the style's size empty, calls this class's loadView() from its own and adds its panel
// with setHangView() and its close button with setDismissButton().
class HangViewController : public ViewController {
  Q_OBJECT
 public:
  // What differs between the popups' panels and ways out.
  struct HangViewStyle {
    // The panel's size at rest; empty: the popup adds its own panel.
    QSize size;
    // The close cross in the panel's top right corner (dismissButton).
    bool hasDismissButton = true;
    // Content clipped to the rounded corners (for content that reaches the panel's edge).
    bool masksToBounds = false;
    // A tap on the matte leaves, as the close button does; false: the tap does nothing.
    bool backgroundDismisses = true;
    // Where the panel waits out of sight: its bottom edge's distance above the view's bottom.
    qreal hiddenBottom = PopupMotion::kHiddenBottom;
  };
  static constexpr int kHangViewCornerRadius = 10;

  explicit HangViewController(QObject* parent = nullptr);
  explicit HangViewController(HangViewStyle style, QObject* parent = nullptr);

  const HangViewStyle& hangViewStyle() const { return style_; }

  // ---- the scene's parts (all may be missing; what is missing does not move) ----
  QWidget* hangView() const { return hangView_.data(); }
  Button* dismissBGButton() const { return dismissBGButton_.data(); }
  Button* dismissButton() const { return dismissButton_.data(); }
  // The panel's bottom edge distance above the bottom of the popup's view.
  LayoutConstant* bottomConstraint() const { return bottomConstraint_.data(); }
  // The panel at its final size; makes the bottom constraint that places it.
  void setHangView(QWidget* panel);
  void setDismissBGButton(Button* button) { dismissBGButton_ = button; }
  void setDismissButton(Button* button) { dismissButton_ = button; }

  // ---- what the opener sets ----
  // True: neither the background nor the close button dismisses, and the close button is hidden.
  bool disableDismissEvent() const { return disableDismissEvent_; }
  void setDisableDismissEvent(bool disable);
  // Runs after the popup has been dismissed, before the block given to dismissHang().
  std::function<void()> dismissCompletionBlock() const { return dismissCompletionBlock_; }
  void setDismissCompletionBlock(std::function<void()> block) { dismissCompletionBlock_ = std::move(block); }
  // The opener's reaction to the popup's action succeeding (the popup runs it).
  std::function<void()> participateSuccessBlock() const { return participateSuccessBlock_; }
  void setParticipateSuccessBlock(std::function<void()> block) { participateSuccessBlock_ = std::move(block); }
  // The opener's reaction to the popup's action failing, with the failure.
  std::function<void(const ErrorBean&)> participateFieldBlock() const { return participateFieldBlock_; }
  void setParticipateFieldBlock(std::function<void(const ErrorBean&)> block) {
    participateFieldBlock_ = std::move(block);
  }

  // The opener's reaction to the popup's action whose answer was lost or could not be read: the
  // server may have carried it out, so the opener shows what the server holds now, as neither a
  // success nor a failure.
  std::function<void()> participateUnknownOutcomeBlock() const { return participateUnknownOutcomeBlock_; }
  void setParticipateUnknownOutcomeBlock(std::function<void()> block) {
    participateUnknownOutcomeBlock_ = std::move(block);
  }

  // ---- the three steps and the way out ----
  // Wires the background and close buttons and the close button's visibility.
  void assembleControl();
  // Puts the panel out of sight and fades the matte in.
  void showHangOfMatteView();
  // Slides the panel to the centre.
  void presentHangOfContentView();
  // Slides the panel out, clears the matte, dismisses the popup, then runs dismissCompletionBlock
  // and `block`. A second call while the popup is leaving changes nothing.
  void dismissHang(std::function<void()> block = {});
  bool isLeaving() const { return leaving_; }
  // Esc: leaves as the close cross or a tap on the matte does, where the popup has either and its
  // dismissal is not disabled; a popup without them waits for its own buttons.
  void goBackAction() override;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  // Fills the panel the base has made at the style's size; the close cross comes over it after.
  virtual void loadHangView(QWidget* /*panel*/) {}
  // The popup starts to leave (once, before anything moves): stop what must not reach it any more.
  virtual void hangWillLeave() {}

 private:
  void showDismissButtonState();

  HangViewStyle style_;
  QPointer<QWidget> hangView_;
  QPointer<Button> dismissBGButton_;
  QPointer<Button> dismissButton_;
  QPointer<LayoutConstant> bottomConstraint_;
  bool disableDismissEvent_ = false;
  std::function<void()> dismissCompletionBlock_;
  std::function<void()> participateSuccessBlock_;
  std::function<void(const ErrorBean&)> participateFieldBlock_;
  std::function<void()> participateUnknownOutcomeBlock_;
  bool leaving_ = false;
};
