#pragma once

// While it lives, web page screens get a web view that only notes what it is asked to load
// instead of starting a browser. The web view layer lands on its own; before it is in the tree
// there is no browser to replace and this does nothing.
#if __has_include("support/FakeWebView/FakeWebView.h")
#include "support/FakeWebView/FakeWebView.h"

class ScopedNoBrowser {
 public:
  ScopedNoBrowser() = default;

 private:
  WebView::ScopedFactory factory_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
};
#else
class ScopedNoBrowser {};
#endif
