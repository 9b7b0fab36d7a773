#pragma once

#include "App/Shell/ScreenPlaceholder.h"

// A page of a pager screen (or a tab) that is not built yet. A repeated tap on its tab or title
// segment reaches it as doubleTapAction; the real page scrolls its list to the top and reloads it.
class PagePlaceholder : public ScreenPlaceholder {
  Q_OBJECT
 public:
  using ScreenPlaceholder::ScreenPlaceholder;

  virtual void doubleTapAction();
  // Whether a tap on the status bar scrolls this page's list to the top.
  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool scrollsToTop) { isScrollToTop_ = scrollsToTop; }

 private:
  bool isScrollToTop_ = false;
};
