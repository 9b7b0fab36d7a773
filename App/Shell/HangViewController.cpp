/*
 * Drives a modal popup through one bottom constraint that PopupMotion moves. Loading builds the
 * matte button and, for a style with a size, the panel; viewWillAppear then places the panel out
 * of sight and viewDidAppear slides it in, so both need the constraint made by setHangView(). Taps
 * and goBackAction() end in dismissHang(), where leaving_ lets one dismissal through until the
 * popup appears again.
 */
#include "App/Shell/HangViewController.h"

#include "App/Shell/PopupButtons.h"
#include "App/Shell/PopupMotion.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"

// The default style's size is empty, so loadView() makes no panel for a popup built this way.
HangViewController::HangViewController(QObject* parent) : HangViewController(HangViewStyle(), parent) {}

HangViewController::HangViewController(HangViewStyle style, QObject* parent)
    : ViewController(parent), style_(style) {
  // The screen below stays visible under the matte.
  setModalPresentationStyle(ModalPresentationOverCurrentContext);
}

// A panel given before the view is loaded, or a null one, leaves no constraint. The old constraint
// is deleted first, so two never place panels at once.
void HangViewController::setHangView(QWidget* panel) {
  hangView_ = panel;
  delete bottomConstraint_.data();
  bottomConstraint_ =
      panel && isViewLoaded() ? PopupMotion::makeBottomConstraint(view(), panel, style_.hiddenBottom) : nullptr;
}

void HangViewController::setDisableDismissEvent(bool disable) {
  disableDismissEvent_ = disable;
  showDismissButtonState();
}

// Without a button this does nothing; assembleControl() calls it again after loading, so a flag
// set early still hides the button.
void HangViewController::showDismissButtonState() {
  if (dismissButton_) dismissButton_->setVisible(!disableDismissEvent_);
}

void HangViewController::loadView() {
  auto* root = new QWidget;
  View::setBackgroundColor(root, QColor(0, 0, 0, 0));
  setView(root);
  auto* background = new Button(root);
  background->setGeometry(root->rect());
  View::pinToSuperviewEdges(background);
  dismissBGButton_ = background;

  if (style_.size.isEmpty()) return;
  auto* panel = new QWidget(root);
  panel->resize(style_.size);
  View::setBackgroundColor(panel, Qt::white);
  View::layer(panel)->setCornerRadius(kHangViewCornerRadius);
  if (style_.masksToBounds) View::layer(panel)->setMasksToBounds(true);
  loadHangView(panel);
  // Made last, so it lies over whatever the popup put into the panel.
  if (style_.hasDismissButton) dismissButton_ = PopupButtons::makeCloseButton(panel, style_.size.width());
  setHangView(panel);
}

void HangViewController::assembleControl() {
  QPointer<HangViewController> self(this);
  // The flag is read at each tap, so disabling dismissal after the buttons are wired still takes
  // effect.
  auto dismissUnlessDisabled = [self](Control*) {
    if (self && !self->disableDismissEvent_) self->dismissHang();
  };
  // A background that does not dismiss still takes the tap, so nothing below the matte gets it.
  if (dismissBGButton_ && style_.backgroundDismisses)
    dismissBGButton_->addTarget(ControlEventTouchUpInside, dismissUnlessDisabled, this);
  if (dismissButton_) dismissButton_->addTarget(ControlEventTouchUpInside, dismissUnlessDisabled, this);
  showDismissButtonState();
}

void HangViewController::showHangOfMatteView() {
  PopupMotion::showMatte(view(), bottomConstraint_, style_.hiddenBottom);
}

void HangViewController::presentHangOfContentView() {
  PopupMotion::slidePanelIn(bottomConstraint_, hangView_);
}

void HangViewController::dismissHang(std::function<void()> block) {
  if (leaving_) return;
  // Set before hangWillLeave(), so an override that calls dismissHang() returns at once. The block
  // passed to such a repeated call is dropped, not queued.
  leaving_ = true;
  hangWillLeave();
  // Read when the popup is gone: the popup itself may be deleted by then.
  PopupMotion::leave(
      this, bottomConstraint_,
      [completion = dismissCompletionBlock_, block = std::move(block)] {
        // Both blocks were captured when the dismissal began; replacing dismissCompletionBlock_
        // during the slide does not change what runs here.
        if (completion) completion();
        if (block) block();
      },
      style_.hiddenBottom);
}

void HangViewController::goBackAction() {
  // With no close button and backgroundDismisses false this is false, even though the background
  // button exists.
  const bool hasWayOut = dismissButton_ || (dismissBGButton_ && style_.backgroundDismisses);
  if (hasWayOut && !disableDismissEvent_) dismissHang();
}

void HangViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  assembleControl();
}

void HangViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // A popup its opener keeps comes back: it may leave again.
  leaving_ = false;
  showHangOfMatteView();
}

void HangViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  presentHangOfContentView();
}

void HangViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // Places the panel again after each layout, since its position is measured from the view's
  // bottom.
  if (bottomConstraint_) bottomConstraint_->apply();
}
