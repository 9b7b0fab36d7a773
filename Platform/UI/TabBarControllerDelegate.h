#pragma once

class TabBarController;
class ViewController;

// Asked before a tapped tab is selected, told after; selecting in code asks and tells nothing.
class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool tabBarControllerShouldSelectViewController(TabBarController* tabs, ViewController* controller) {
    return true;
  }
  virtual void tabBarControllerDidSelectViewController(TabBarController* tabs, ViewController* controller) {}
};
