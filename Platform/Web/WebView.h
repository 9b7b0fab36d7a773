#pragma once

#include "Platform/Web/WebNavigationRequest.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

// A web page in a view: loads a request, tells its title and address as they change, and asks one
// decision before every navigation (loads, links, scripts, form posts, redirects, frames). Screens
// hold it through this interface; `WebView::create` makes the browser-backed one, and tests may put
// a fake in its place.
class WebView : public QWidget {
  Q_OBJECT
 public:
  // Answers whether the navigation may go on; a "no" leaves the page where it is.
  using NavigationDecision = std::function<bool(const WebNavigationRequest&)>;
  using Factory = std::function<WebView*(QWidget* parent)>;

  explicit WebView(QWidget* parent = nullptr) : QWidget(parent) {}

  virtual void loadRequest(const QUrl& url) = 0;
  virtual QString title() const = 0;
  virtual QUrl url() const = 0;

  // Replaces the decision. Without one, only the schemes of web pages are let through.
  void setNavigationDecision(NavigationDecision decision) { decision_ = std::move(decision); }
  // What the view asks before a navigation starts; implementations call it for every one.
  bool shouldStartNavigation(const WebNavigationRequest& request) const;

  // http, https, about, data, blob and file: what a page may load in place. Any other scheme would
  // leave the app for another program.
  static bool isPageScheme(const QUrl& url);

  // A new view from the current factory (the browser unless a ScopedFactory replaced it).
  static WebView* create(QWidget* parent = nullptr);

  // Puts another factory in place for its lifetime.
  class ScopedFactory {
   public:
    explicit ScopedFactory(Factory factory);
    ~ScopedFactory();
    ScopedFactory(const ScopedFactory&) = delete;
    ScopedFactory& operator=(const ScopedFactory&) = delete;

   private:
    Factory previous_;
  };

 signals:
  void titleChanged(const QString& title);
  void urlChanged(const QUrl& url);
  void loadFinished(bool ok);

 private:
  NavigationDecision decision_;
};
