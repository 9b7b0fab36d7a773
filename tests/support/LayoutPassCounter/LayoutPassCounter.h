#pragma once

#include "Platform/UI/ViewControllerRules.h"

#include <functional>

// Counts the kit's layout passes (a screen's viewDidLayoutSubviews, which reaches the rules) while
// it lives: it stands in for the rules in place and passes every hook on to them, so the screens
// behave as before. `counts` picks the screens whose passes count (all when empty).
class LayoutPassCounter : public ViewControllerRules {
 public:
  explicit LayoutPassCounter(std::function<bool(ViewController*)> counts = {});
  ~LayoutPassCounter() override;
  LayoutPassCounter(const LayoutPassCounter&) = delete;
  LayoutPassCounter& operator=(const LayoutPassCounter&) = delete;

  int count() const { return count_; }

  void viewDidLoad(ViewController* controller) override;
  void viewWillAppear(ViewController* controller, bool animated) override;
  void viewDidAppear(ViewController* controller, bool animated) override;
  void viewDidLayoutSubviews(ViewController* controller) override;
  bool allowsGoingBack(ViewController* controller) override;
  bool gestureRecognizerShouldBegin(ViewController* controller, GestureRecognizer* recognizer) override;
  bool gestureRecognizerShouldRecognizeSimultaneouslyWith(ViewController* controller, GestureRecognizer* recognizer,
                                                          GestureRecognizer* other) override;
  bool gestureRecognizerShouldBeRequiredToFailBy(ViewController* controller, GestureRecognizer* recognizer,
                                                 GestureRecognizer* other) override;
  void navigationControllerWillPush(NavigationController* navigation, ViewController* pushed) override;
  void navigationControllerDidShow(NavigationController* navigation, ViewController* shown, bool animated) override;

 private:
  std::function<bool(ViewController*)> counts_;
  ViewControllerRules* previous_;
  int count_ = 0;
};
