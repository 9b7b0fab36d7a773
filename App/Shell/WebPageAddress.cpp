/*
 * Stores and reads a page's address according to its runtime type: through the accessors of
 * WebViewController when its header exists at build time, otherwise through a Qt property.
 */
#include "App/Shell/WebPageAddress.h"

#include "Platform/UI/ViewController.h"

#if __has_include("App/Web/WebViewController.h")
#include "App/Web/WebViewController.h"
#define WEB_PAGE_SCREEN_BUILT 1
#endif

namespace WebPageAddress {

void setWebURL(ViewController* page, const QString& webURL) {
  if (!page) return;
#ifdef WEB_PAGE_SCREEN_BUILT
  if (auto* webPage = qobject_cast<WebViewController*>(page)) {
    webPage->setWebURL(webURL);
    return;
  }
#endif
  page->setProperty("webURL", webURL);
}

QString webURL(const ViewController* page) {
  if (!page) return {};
#ifdef WEB_PAGE_SCREEN_BUILT
  if (auto* webPage = qobject_cast<const WebViewController*>(page)) return webPage->webURL();
#endif
  // A property never set yields an invalid QVariant, which converts to an empty string.
  return page->property("webURL").toString();
}

}  // namespace WebPageAddress
