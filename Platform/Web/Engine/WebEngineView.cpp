/*
 * Wraps a QWebEngineView as a WebView. The constructor gives it a page that turns each question
 * from the browser into a WebNavigationRequest and returns the owner's answer, then passes the
 * inner view's signals on as its own. Loading, title and address go straight to the inner view.
 */
#include "Platform/Web/Engine/WebEngineView.h"

#include "Platform/Web/Engine/EscapeKeyPassThrough.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
WebNavigationType navigationType(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebNavigationTypeLinkClicked;
    case QWebEnginePage::NavigationTypeTyped: return WebNavigationTypeTyped;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebNavigationTypeFormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebNavigationTypeBackForward;
    case QWebEnginePage::NavigationTypeReload: return WebNavigationTypeReload;
    case QWebEnginePage::NavigationTypeRedirect: return WebNavigationTypeRedirect;
    default: return WebNavigationTypeOther;
  }
}

// Hands every navigation the browser asks about to the owning view's decision.
class DecidingPage : public QWebEnginePage {
 public:
  DecidingPage(WebView* owner, QObject* parent) : QWebEnginePage(parent), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    WebNavigationRequest request;
    request.url = url;
    // Fully encoded, so escapes stay escapes: a "%0A" is still "%0A" here, not a raw line break
    // that ScriptBridgeCall::parse would drop.
    request.address = url.toString(QUrl::FullyEncoded);
    request.type = navigationType(type);
    request.isMainFrame = isMainFrame;
    return owner_->shouldStartNavigation(request);
  }

 private:
  // Not owned: the page belongs to the inner view, which is itself a child of this widget.
  WebView* owner_;
};
}  // namespace

WebEngineView::WebEngineView(QWidget* parent) : WebView(parent), view_(new QWebEngineView(this)) {
  auto* page = new DecidingPage(this, view_);
  // Without this the browser would not bring a scheme such as "oc-js" to acceptNavigationRequest.
  page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
  view_->setPage(page);
  EscapeKeyPassThrough::install(view_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // With no margins the page fills the whole widget.
  layout->addWidget(view_);
  connect(view_, &QWebEngineView::titleChanged, this, &WebView::titleChanged);
  connect(view_, &QWebEngineView::urlChanged, this, &WebView::urlChanged);
  connect(view_, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
}

void WebEngineView::loadRequest(const QUrl& url) { view_->load(url); }

QString WebEngineView::title() const { return view_->title(); }

QUrl WebEngineView::url() const { return view_->url(); }
