/*
 * Decides navigations and makes views through one replaceable factory, shared by the whole
 * process.
 */
#include "Platform/Web/WebView.h"

#include "Platform/Web/WebEngineBackend.h"

namespace {
WebView::Factory& currentFactory() {
  static WebView::Factory factory = WebEngineBackend::createView;
  return factory;
}
}  // namespace

bool WebView::shouldStartNavigation(const WebNavigationRequest& request) const {
  if (decision_) return decision_(request);
  // An address without a scheme is refused too, as the empty scheme is not in the list.
  return isPageScheme(request.url);
}

bool WebView::isPageScheme(const QUrl& url) {
  static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("about"),
                                      QStringLiteral("data"), QStringLiteral("blob"), QStringLiteral("file")};
  return schemes.contains(url.scheme().toLower());
}

WebView* WebView::create(QWidget* parent) {
  const Factory& factory = currentFactory();
  // An empty factory put in place by a ScopedFactory falls back to the browser.
  return factory ? factory(parent) : WebEngineBackend::createView(parent);
}

// Each scope keeps the factory it replaced, so nested ones must end in reverse order.
WebView::ScopedFactory::ScopedFactory(Factory factory) : previous_(std::move(currentFactory())) {
  currentFactory() = std::move(factory);
}

WebView::ScopedFactory::~ScopedFactory() { currentFactory() = std::move(previous_); }
