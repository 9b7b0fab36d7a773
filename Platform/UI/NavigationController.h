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

  NavigationBar* navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // The swipe from the left edge that pops the top screen. Switched off while a push runs (by
  // the app's rules); its delegate decides whether it may begin.
  ScreenEdgePanGestureRecognizer* interactivePopGestureRecognizer();

  bool isTransitioning() const { return transition_.isRunning(); }

 signals:
  void didShowViewController(ViewController* controller, bool animated);

 protected:
  void loadView() override;
  QList<ViewController*> childViewControllersForAppearance() const override;
  void layoutChildViews() override;

 private:
  void show(ViewController* from, ViewController* to, bool forward, bool animated, QList<ViewController*> leaving);
  QRect contentRect() const;
  void updateBar();
  void finishRunningTransition();
  void handleEdgeSwipe();

  QList<ViewController*> stack_;
  NavigationBar* bar_ = nullptr;
  QWidget* content_ = nullptr;
  bool barHidden_ = false;
  AnimationHandle transition_;
  ScreenEdgePanGestureRecognizer* edgeSwipe_ = nullptr;
};
