#pragma once

#include "support/FakeWebView/FakeWebView.h"

// While it lives, web page screens get a web view that only notes what it is asked to load
// instead of starting a browser.
class ScopedNoBrowser {
 public:
  ScopedNoBrowser() = default;

 private:
  WebView::ScopedFactory factory_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
};
