#pragma once

#include "Platform/Runtime/Singleton.h"

#include <QPointer>
#include <QWidget>

class NavigationBar;

// Paints the root navigation bar (tint, background picture, no hairline) and lays a coloured strip
// behind the status bar. The tab root registers its bar at start-up; a screen that wants the plain
// status area (the star's home page) resets the strip while it is shown and applies the style again
// when it goes.
class NMStatusBarAndNavigationBarStyle : public Singleton<NMStatusBarAndNavigationBarStyle> {
  friend class Singleton<NMStatusBarAndNavigationBarStyle>;

 public:
  static const char* const kBarColor;  // "#52BFFF"
  // The bar's background picture.
  static const char* const kBarBackgroundImage;  // "navigation_bar_bg.png"

  NavigationBar* navigationBar() const { return navigationBar_.data(); }
  void setNavigationBar(NavigationBar* bar) { navigationBar_ = bar; }
  QWidget* statusBarView() const { return statusBarView_.data(); }

  void setStatusBarAndNavigationBarCustomStyle();
  // Makes the strip when there is none and lays it over the top of the bar.
  void setStatusBar();
  // Takes the strip away; the bar keeps its colours and pictures.
  void resetStatusBarAndNavigationBarStyle();

 private:
  NMStatusBarAndNavigationBarStyle() = default;

  QPointer<NavigationBar> navigationBar_;
  QPointer<QWidget> statusBarView_;
};
