#pragma once

#include "Platform/Web/WebView.h"

class QWebEngineView;

// The web view on QtWebEngine (Chromium). Every navigation, redirects and frames included, goes
// through shouldStartNavigation. Unknown schemes are let through to that decision (the browser
// would otherwise drop them before asking), and the decision keeps them from leaving the app.
class WebEngineView : public WebView {
  Q_OBJECT
 public:
  explicit WebEngineView(QWidget* parent = nullptr);

  void loadRequest(const QUrl& url) override;
  QString title() const override;
  QUrl url() const override;

  QWebEngineView* engineView() const { return view_; }

 private:
  QWebEngineView* view_;
};
