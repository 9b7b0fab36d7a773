#pragma once

#include <QString>
#include <QUrl>

// Why a page is about to move.
enum WebNavigationType : int {
  WebNavigationTypeLinkClicked = 0,  // a link, or a script that set the page's location
  WebNavigationTypeTyped = 1,        // loaded by the app (loadRequest)
  WebNavigationTypeFormSubmitted = 2,
  WebNavigationTypeBackForward = 3,
  WebNavigationTypeReload = 4,
  WebNavigationTypeRedirect = 5,  // the server answered with a redirect
  WebNavigationTypeOther = 6,
};

// One navigation a web view asks about before it starts: the address, both parsed and as text, why,
// and whether it moves the page itself or one of its frames.
struct WebNavigationRequest {
  QUrl url;
  // The address as text. QUrl lowercases a host, so "oc-js://openAppStory" arrives here as
  // "oc-js://openappstory" from a browser that hands addresses over as QUrl; readers of the host
  // part compare without case.
  QString address;
  WebNavigationType type = WebNavigationTypeOther;
  bool isMainFrame = true;
};
