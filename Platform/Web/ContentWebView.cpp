/*
 * Chooses which factory makes content views and which base addresses a load may use.
 */
#include "Platform/Web/ContentWebView.h"

#include "Platform/Web/WebEngineBackend.h"

namespace {
ContentWebView::Factory& currentContentWebViewFactory() {
  static ContentWebView::Factory factory = [](QWidget* parent) { return WebEngineBackend::createContentView(parent); };
  return factory;
}
}  // namespace

QUrl ContentWebView::safeBaseURL(const QUrl& baseURL) {
  const QString scheme = baseURL.scheme().toLower();
  // A web scheme alone is not enough: an address without a host also yields an empty URL.
  if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !baseURL.host().isEmpty()) return baseURL;
  return QUrl();
}

ContentWebView* ContentWebView::create(QWidget* parent) {
  const Factory& factory = currentContentWebViewFactory();
  // An empty factory falls back to the browser.
  return factory ? factory(parent) : WebEngineBackend::createContentView(parent);
}

// Keeps the factory it replaces for the destructor to restore, so nested scopes must end in
// reverse order.
ContentWebView::ScopedFactory::ScopedFactory(Factory factory) : previous_(std::move(currentContentWebViewFactory())) {
  currentContentWebViewFactory() = std::move(factory);
}

ContentWebView::ScopedFactory::~ScopedFactory() { currentContentWebViewFactory() = std::move(previous_); }
