#pragma once

#include "Platform/UI/Animation.h"
#include "Platform/UI/ViewController.h"

class NavigationBar;
class ScreenEdgePanGestureRecognizer;

// A stack of screens under one navigation bar. Pushing slides the new screen in from the right,
// popping slides it back out; the screen below hears will/did disappear and appear around it.
// A push or pop while another one still animates finishes the running one first.
class NavigationController : public ViewController {
  Q_OBJECT
 public:
  explicit NavigationController(ViewController* rootViewController = nullptr, QObject* parent = nullptr);

  bool isRootViewController() const override { return true; }

  // Pushing a controller that is already on a stack is refused with a log line.
  virtual void pushViewController(ViewController* controller, bool animated);
  // Answers the popped controller; nothing when only the root is left.
  virtual ViewController* popViewControllerAnimated(bool animated);
  QList<ViewController*> popToRootViewControllerAnimated(bool animated);
  QList<ViewController*> popToViewController(ViewController* controller, bool animated);
  QList<ViewController*> viewControllers() const { return stack_; }
  // Replaces the stack at once, without animation.
  void setViewControllers(const QList<ViewController*>& controllers);
  ViewController* topViewController() const { return stack_.isEmpty() ? nullptr : stack_.last(); }
  // The presented controller when there is one, else the top one.
  ViewController* visibleViewController() const;

  // How long the bar takes to slide out of sight or back.
  static constexpr double kHideShowBarDuration = 0.2;

  NavigationBar* navigationBar();
  // The state last asked for, also while the bar still slides there.
  bool isNavigationBarHidden() const { return barHidden_; }
  // Animated (on screen), the bar slides up out of sight or down into place while the screens below
  // grow or shrink with it; otherwise it goes or comes at once.
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // The swipe from the left edge that takes the top screen back. Ended, it runs the top screen's
  // goBackAction(), the back button's step, which pops unless the screen asks first. Switched off
  // while a push runs (by the app's rules); its delegate decides whether it may begin. While the top
  // screen is held by its progress HUD (ProgressHUD::setHoldsScreen), neither the swipe nor the
  // bar's buttons take it away.
  ScreenEdgePanGestureRecognizer* interactivePopGestureRecognizer();

  // A push or pop still animating, or a presentation of its own.
  bool isTransitioning() const override { return transition_.isRunning() || ViewController::isTransitioning(); }

 signals:
  void didShowViewController(ViewController* controller, bool animated);

 protected:
  void loadView() override;
  QList<ViewController*> childViewControllersForAppearance() const override;
  void layoutChildViews() override;

 private:
  void show(ViewController* from, ViewController* to, bool forward, bool animated, QList<ViewController*> leaving);
  // Where a screen's view lies in the navigation view: below the bar as far as it shows, or from
  // the top for a screen that reaches under the bar.
  QRect frameFor(const ViewController* controller) const;
  void updateBar();
  void finishRunningTransition();
  void handleEdgeSwipe();

  QList<ViewController*> stack_;
  NavigationBar* bar_ = nullptr;
  QWidget* content_ = nullptr;
  bool barHidden_ = false;
  // How much of the bar shows: 1 all of it, 0 none (slid up out of sight).
  qreal barShown_ = 1;
  AnimationHandle barSlide_;
  AnimationHandle transition_;
  ScreenEdgePanGestureRecognizer* edgeSwipe_ = nullptr;
};
