#pragma once

#include <QString>

class Button;
class NavigationBar;
class NavigationItem;
class ViewController;

// The bar a form presented without a navigation controller brings of its own (composing a post or a
// voice clip, creating a topic): the app's blue, a white title, a close button on the left and a
// text button on the right, white and dimmed while disabled. The form adds the buttons' actions.
struct FormNavigationBar {
  NavigationBar* bar = nullptr;
  NavigationItem* item = nullptr;
  Button* closeButton = nullptr;
  Button* rightButton = nullptr;

  // Made in the owner's view, with the item set on the bar.
  static FormNavigationBar make(ViewController* owner, const QString& title, const QString& rightTitle);
};
