#pragma once

class GestureRecognizer;
class NavigationController;
class ViewController;

// App-wide rules that every screen follows without asking for them (back button, bar colours,
// when the edge swipe may go back). The app installs one set with ViewController::setRules(); the
// base classes call these hooks from their own implementations, so a screen that overrides a
// life-cycle method and calls the base gets the rules, one that does not call the base gets none.
class ViewControllerRules {
 public:
  virtual ~ViewControllerRules() = default;

  virtual void viewDidLoad(ViewController* controller) {}
  virtual void viewWillAppear(ViewController* controller, bool animated) {}
  virtual void viewDidAppear(ViewController* controller, bool animated) {}
  virtual void viewDidLayoutSubviews(ViewController* controller) {}

  // Whether `controller` may go back (be popped or dismissed) when a person asks for it; the app's
  // rules answer the back button and the edge swipe with it too. Esc asks it of the top screen.
  virtual bool allowsGoingBack(ViewController* controller) { return true; }

  // Asked when a controller is the delegate of a gesture recognizer (such as the navigation
  // controller's edge swipe) and does not answer itself.
  virtual bool gestureRecognizerShouldBegin(ViewController* controller, GestureRecognizer* recognizer) {
    return true;
  }
  virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWith(ViewController* controller,
                                                                  GestureRecognizer* recognizer,
                                                                  GestureRecognizer* other) {
    return false;
  }
  virtual bool gestureRecognizerShouldBeRequiredToFailBy(ViewController* controller, GestureRecognizer* recognizer,
                                                         GestureRecognizer* other) {
    return false;
  }

  // Around every push: before the push starts and once the pushed controller is shown.
  virtual void navigationControllerWillPush(NavigationController* navigation, ViewController* pushed) {}
  virtual void navigationControllerDidShow(NavigationController* navigation, ViewController* shown, bool animated) {}
};
