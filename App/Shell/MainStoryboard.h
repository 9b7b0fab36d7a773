#pragma once

class Storyboard;

// The screens of the storyboard "Main", by identifier, and its initial screen: a navigation
// controller with the tab root as its root. Called once before the window is made.
namespace MainStoryboard {

void registerScreens();

// The storyboard "Main", where screens are instantiated by identifier.
Storyboard& storyboard();

}  // namespace MainStoryboard
