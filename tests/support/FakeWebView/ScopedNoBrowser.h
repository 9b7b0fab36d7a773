#pragma once

#include "support/FakeContentWebView/FakeContentWebView.h"
#include "support/FakeWebView/FakeWebView.h"

// While it lives, web page screens and content cells get web views that only note what they are
// asked to do (FakeWebView, FakeContentWebView) instead of starting a browser.
class ScopedNoBrowser {
 public:
  ScopedNoBrowser() = default;

 private:
  WebView::ScopedFactory factory_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  ContentWebView::ScopedFactory contentFactory_{
      [](QWidget* parent) -> ContentWebView* { return new FakeContentWebView(parent); }};
};
