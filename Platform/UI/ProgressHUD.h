#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/DelayedCall.h"

#include <QPointer>
#include <QWidget>

#include <functional>

enum ProgressHUDMode : int {
  ProgressHUDModeIndeterminate = 0,  // a spinner
  ProgressHUDModeCustomView = 4,
  ProgressHUDModeText = 5,           // text only
};

// A rounded dark box in the middle of a view, with a spinner or a custom view, a label and a
// multi-line details label (plain text). It covers the view it is added to, so touches do not reach
// the view while it shows; only a HUD that only informs lets presses, moves, releases and the wheel
// through to what lies under it: a text-only HUD (a toast) or a mark (a custom view) told to hide
// itself after a delay, either holding nothing. Showing and hiding fade over 0.3 seconds.
//
// One message at a time in a window: a HUD that only informs, once told to hide itself, takes the
// place of every other one still showing there or fading out, which goes at once. Both lie in the
// middle, one box over the other (a toast over the window, a page's warning over its view), and a
// person reads neither.
//
// A HUD shown over an action whose answer must not be lost (one that spends the user's coins or
// flowers) also holds its screen (setHoldsScreen): while it shows, the screen whose view it lies in
// does not go back, neither by Esc (Window) nor by the navigation bar's buttons or the edge swipe
// (NavigationController). The request's own time-out answers it at the latest, and the HUD hides then.
class ProgressHUD : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kFadeDuration = 0.3;

  explicit ProgressHUD(QWidget* view);
  // Adds a new HUD to `view` and shows it.
  static ProgressHUD* showHUDAddedTo(QWidget* view, bool animated);

  ProgressHUDMode mode() const { return mode_; }
  void setMode(ProgressHUDMode mode);
  QString labelText() const { return label_; }
  void setLabelText(const QString& text);
  QString detailsLabelText() const { return details_; }
  void setDetailsLabelText(const QString& text);
  QWidget* customView() const { return custom_.data(); }
  void setCustomView(QWidget* view);
  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
  // Runs once the HUD is hidden.
  void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }
  // Off by default: a loading overlay or a toast holds nothing.
  bool holdsScreen() const { return holdsScreen_; }
  void setHoldsScreen(bool holds);
  // Whether a HUD that holds its screen shows in `view` or anywhere inside it. Asked whenever a
  // person tries to leave, so nothing needs undoing when the HUD hides or goes.
  static bool isHoldingScreenIn(const QWidget* view);
  // A HUD that only informs (text alone, or a mark that hides itself after a delay; holding nothing)
  // lets presses, moves, releases and the wheel through to what lies under it. Every other HUD (a
  // spinner over work the screen waits for, a mark that waits to be hidden, a HUD that holds its
  // screen) takes them.
  bool letsTouchesThrough() const {
    if (holdsScreen_) return false;
    return mode_ == ProgressHUDModeText || (mode_ == ProgressHUDModeCustomView && hidesItself_);
  }

  // Showing a HUD that shows (or fades in) already changes nothing but bringing it to the front; a
  // hide after a delay still to come is dropped.
  void show(bool animated);
  void hide(bool animated);
  // Hides it `afterDelaySeconds` from now: the HUD hides itself, so a mark only informs from now on
  // and takes the place of the messages still in its window.
  void hide(bool animated, double afterDelaySeconds);
  // Shown, or on its way in; false once hiding has begun.
  bool isShowing() const { return showing_; }
  qreal opacity() const { return opacity_; }
  // The box in the HUD's coordinates.
  QRect bezelRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setOpacity(qreal opacity);
  void applyTouchPassing();
  // A message that only informs and hides itself, still in sight or fading out.
  bool isLeavingMessage() const;
  void takePlaceOfOtherMessages();
  void leaveAtOnce();
  void finishHiding();
  void spin();
  QRectF textRect(const QString& text, const QFont& font, int maxWidth) const;
  QFont labelFont() const;
  QFont detailsFont() const;

  ProgressHUDMode mode_ = ProgressHUDModeIndeterminate;
  QString label_;
  QString details_;
  QPointer<QWidget> custom_;
  bool removeOnHide_ = false;
  bool holdsScreen_ = false;
  // Told to hide after a delay, and not shown again since.
  bool hidesItself_ = false;
  bool showing_ = false;
  qreal opacity_ = 0;
  int spinnerStep_ = 0;
  std::function<void()> completion_;
  AnimationHandle fade_;
  DelayedCall delayedHide_;
  DelayedCall spinner_;
};
