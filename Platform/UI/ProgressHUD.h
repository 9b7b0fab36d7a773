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
// Messages take turns in a window. A HUD that only informs becomes a message when it is told to hide
// itself. Every message lies in the middle of what it is added to (a toast over the window, a page's
// warning over its view), so two in sight at once would lie one over the other and neither would
// read: a window shows one message at a time, its fade-in and fade-out included.
// - A message that names what it answers (setMessageKey, before its timed hide) takes the place of
//   the message in its window with the same key: one in sight goes at once (its completion runs) and
//   the newer shows now; one still waiting is dropped and the newer waits in its place. A newer
//   answer to the same action says what is true now.
// - Any other message that comes while one is in sight waits out of sight, and when every message
//   before it has gone shows for its own whole time: its delay starts when it comes into sight.
//   Messages about different things are each read in turn.
// - A waiting message whose view is no longer shown in its window when its turn comes (its screen
//   was covered, left or moved elsewhere) goes without being seen, completion and removal as after
//   a hide: it never shows over another screen. One whose view was destroyed went with it, and a
//   message in sight that is destroyed passes the turn on.
// A spinner, a mark that waits to be hidden and a HUD that holds its screen are no messages: they
// neither wait nor make a message wait.
//
// Once hiding has begun the work the HUD stood for has ended: while it fades out it takes no
// presses, so a tap at that moment reaches the screen (a second 登录 right after a refusal).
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
  ~ProgressHUD() override;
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
  // What a message answers (an action of its screen); empty, the default, names nothing, and such a
  // message takes nobody's place.
  QString messageKey() const { return messageKey_; }
  void setMessageKey(const QString& key) { messageKey_ = key; }
  // Runs once the HUD is hidden, or once a message goes without being seen.
  void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }
  // Off by default: a loading overlay or a toast holds nothing.
  bool holdsScreen() const { return holdsScreen_; }
  void setHoldsScreen(bool holds);
  // Whether a HUD that holds its screen shows in `view` or anywhere inside it. Asked whenever a
  // person tries to leave, so nothing needs undoing when the HUD hides or goes.
  static bool isHoldingScreenIn(const QWidget* view);
  // A HUD that only informs (text alone, or a mark that hides itself after a delay; holding nothing)
  // lets presses, moves, releases and the wheel through to what lies under it, and so does every HUD
  // once its hiding has begun. Every other HUD (a spinner over work the screen waits for, a mark that
  // waits to be hidden, a HUD that holds its screen) takes them while it shows.
  bool letsTouchesThrough() const { return !showing_ || onlyInforms(); }

  // Showing a HUD that shows (or fades in) already changes nothing but bringing it to the front; a
  // hide after a delay still to come is dropped. Shown again, a message is none until told to hide
  // itself once more: one waiting for its turn shows at once, one in sight keeps the turn until it
  // has gone.
  void show(bool animated);
  // A message that waits for its turn goes at once, never seen.
  void hide(bool animated);
  // Hides it `afterDelaySeconds` from now: the HUD hides itself, so a mark only informs from now on.
  // A HUD that only informs is a message from now on and takes its turn in its window: the delay
  // runs from the moment it is in sight.
  void hide(bool animated, double afterDelaySeconds);
  // Shown, or on its way in; false while a message waits for its turn and once hiding has begun.
  bool isShowing() const { return showing_; }
  qreal opacity() const { return opacity_; }
  // The box in the HUD's coordinates.
  QRect bezelRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class MessageTurn { None, Waiting, InSight };

  void setOpacity(qreal opacity);
  void applyTouchPassing();
  // Text alone, or a mark that hides itself; holding nothing.
  bool onlyInforms() const {
    if (holdsScreen_) return false;
    return mode_ == ProgressHUDModeText || (mode_ == ProgressHUDModeCustomView && hidesItself_);
  }
  void appear(bool animated);
  void startTimedHide();
  // Takes a turn in its window; true when it is in sight now, false when it waits.
  bool takeTurn();
  void waitOutOfSight();
  // Whether its view shows in `window`, where it waited.
  bool hasItsViewShownIn(const QWidget* window) const;
  void leaveAtOnce();
  void finishHiding();
  static ProgressHUD* messageInSight(QWidget* window);
  ProgressHUD* messageWithSameKey(QWidget* window) const;
  // Gives the turn of `window` to the first message waiting there, when none is in sight.
  static void giveTurnToNextIn(QWidget* window);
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
  qint64 hideDelayMs_ = 0;
  bool hidesAnimated_ = true;
  bool showsAnimated_ = true;
  MessageTurn turn_ = MessageTurn::None;
  // The window it took its turn in.
  QPointer<QWidget> turnWindow_;
  QString messageKey_;
  bool showing_ = false;
  qreal opacity_ = 0;
  int spinnerStep_ = 0;
  std::function<void()> completion_;
  AnimationHandle fade_;
  DelayedCall delayedHide_;
  DelayedCall spinner_;
};
