#pragma once

#include "Platform/Web/ContentWebView.h"

#include <memory>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// The content web view on QtWebEngine. Each view has its own private (off-the-record) profile, so
// nothing a page stores reaches another view, and no web channel: the page's scripts see no
// object of the app. Local content may read neither files nor remote addresses, unknown schemes
// are dropped by the browser, and navigations go on only to web addresses (never file:).
// The page's root never scrolls and shows no scroll bar; the browser's drawing widget never keeps
// a wheel event.
class ContentWebEngineView : public ContentWebView {
  Q_OBJECT
 public:
  explicit ContentWebEngineView(QWidget* parent = nullptr);
  ~ContentWebEngineView() override;

  void loadHTMLString(const QString& html, const QUrl& baseURL) override;
  void stopLoading() override;
  bool isLoading() const override { return loading_; }
  void evaluateJavaScript(const QString& script, ScriptAnswer answer) override;

  QWebEnginePage* page() const { return page_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWebEngineProfile* profile_;
  QWebEngineView* view_;
  QWebEnginePage* page_;
  bool loading_ = false;
  // False from the start of destruction: script answers the page hands back while it goes (or
  // later) reach nobody.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
