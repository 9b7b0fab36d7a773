/*
 * Turns an address into a navigation request and answers with the screen's decision.
 */
#include "FakeWebView.h"

bool FakeWebView::navigate(const QString& address, WebNavigationType type) {
  WebNavigationRequest request;
  request.url = QUrl(address);
  request.address = request.url.toString(QUrl::FullyEncoded);
  request.type = type;
  return shouldStartNavigation(request);
}
