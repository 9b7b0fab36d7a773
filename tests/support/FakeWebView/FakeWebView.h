#pragma once

#include "Platform/Web/WebView.h"

#include <QList>
#include <QUrl>

// A web view without a browser: remembers what it was asked to load, and lets a test play the
// page's navigations through the decision the screen gave it.
class FakeWebView : public WebView {
  Q_OBJECT
 public:
  using WebView::WebView;

  void loadRequest(const QUrl& url) override { loads.append(url); }
  QString title() const override { return {}; }
  QUrl url() const override { return loads.isEmpty() ? QUrl() : loads.last(); }

  // The page moves to `address` the way a browser reports it: as a QUrl and its text.
  bool navigate(const QString& address, WebNavigationType type = WebNavigationTypeLinkClicked);

  QList<QUrl> loads;
};
