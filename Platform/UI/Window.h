#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/StatusBarView.h"

#include <QPointer>
#include <QWidget>

class PopupOverlay;
class ViewController;

// The phone's screen: a portrait window of the device profile's size. Screens live in the content
// host (the root controller's view, then presented views above it); the status strip and the
// overlays (launch image, HUD, toasts, popups) lie above every screen. Where no screen paints, it is
// white. The Esc key answers the top popup or goes back from the top screen (see
// goBackFromTopScreen()); the scrolling keys that no widget took move a list (KeyScrolling).
class Window : public QWidget {
  Q_OBJECT
 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // Every window, oldest first; toasts and the app-wide HUD go to the first one.
  static QList<Window*> windows();
  static Window* keyWindow();
  void makeKeyAndVisible();

  ViewController* rootViewController() const;
  void setRootViewController(ViewController* controller);
  // The screen on top: the root controller, followed along its chain of presented screens to the last.
  ViewController* topMostViewController() const;
  // The screen a person sees: the top one, down through navigation stacks (their top screen) and
  // tab bars (their selected screen).
  ViewController* visibleViewController() const;
  // The popup over everything that still waits for an answer, if any.
  PopupOverlay* topMostPopup() const;

  // What Esc does. With a popup waiting, only that popup hears it, as a tap on its cancel button
  // (PopupOverlay::cancelByEscape). Otherwise it asks the screen to go back through that screen's own
  // goBackAction() (which may ask first): a child laid over the screen a person sees
  // (ViewController::addOverlayChildViewController), else the top screen of the navigation stack a
  // person sees when it has one below, or, with nothing to pop, the top presented screen; only
  // where the app's rules let that screen go back (ViewControllerRules::allowsGoingBack, which also
  // rules the back button and the edge swipe) and not while it is already on its way out. A screen
  // held by its progress HUD (ProgressHUD::setHoldsScreen) takes the key and stays. Answers whether
  // Esc was taken.
  bool goBackFromTopScreen();

  QWidget* contentHost() const { return contentHost_; }

  // Lays `view` over every screen (it stays above screens presented later). With `fill`, it covers
  // the whole window and follows its size.
  void addOverlay(QWidget* view, bool fill = true);
  void raiseOverlays();

  // Both answer the state asked for last, also while an animation towards it still runs; a new
  // change finishes a running animation first.
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimationNone);
  StatusBarStyle statusBarStyle() const;
  // Animated, the strip cross-fades from its old look to the new one.
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  StatusBarView* statusBar() const { return statusBar_; }
  static constexpr double kStatusBarAnimationDuration = 0.35;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect statusBarFrame() const;

  QWidget* contentHost_;
  StatusBarView* statusBar_;
  bool statusBarHidden_ = false;
  AnimationHandle statusBarAnimation_;
  QList<QPointer<QWidget>> overlays_;
  QPointer<ViewController> root_;
};
