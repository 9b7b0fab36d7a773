#pragma once

#include "Platform/UI/ViewControllerRules.h"

// The navigation behaviour every screen of the app gets without asking for it:
// - a screen that is not a root (see ViewController::isRootViewController) gets the app's back
//   arrow, which takes the screen's goBackAction() (by default it locks the screen and pops it);
//   roots get no left items at all;
// - every appearing screen makes its bar's titles white and takes touches again (the back action
//   locked it during the pop);
// - the edge swipe back may begin only on a non-root screen, runs together with other edge pans,
//   makes every other recognizer wait for it to fail, and is off while a push animates;
// - Esc goes back exactly where the edge swipe may: on screens that are no root.
// Installed once at launch with ViewController::setRules().
class NavigationRules : public ViewControllerRules {
 public:
  static NavigationRules& shared();

  void viewDidLoad(ViewController* controller) override;
  void viewWillAppear(ViewController* controller, bool animated) override;
  void viewDidLayoutSubviews(ViewController* controller) override;

  bool allowsGoingBack(ViewController* controller) override;

  bool gestureRecognizerShouldBegin(ViewController* controller, GestureRecognizer* recognizer) override;
  bool gestureRecognizerShouldRecognizeSimultaneouslyWith(ViewController* controller, GestureRecognizer* recognizer,
                                                          GestureRecognizer* other) override;
  bool gestureRecognizerShouldBeRequiredToFailBy(ViewController* controller, GestureRecognizer* recognizer,
                                                 GestureRecognizer* other) override;

  void navigationControllerWillPush(NavigationController* navigation, ViewController* pushed) override;
  void navigationControllerDidShow(NavigationController* navigation, ViewController* shown, bool animated) override;
};
