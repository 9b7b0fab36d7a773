#include "CoreLib/HttpEngine/HttpRedirectRule.h"

namespace HttpRedirectRule {

namespace {

bool isSameServer(const QUrl& a, const QUrl& b) {
  const int defaultPort = a.scheme() == QLatin1String("https") ? 443 : 80;
  return a.scheme() == b.scheme() && a.host() == b.host() && a.port(defaultPort) == b.port(defaultPort);
}

}  // namespace

void applyTo(QNetworkRequest& request, Cargo cargo) {
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, cargo == Cargo::UserParameters
                                                                     ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                     : QNetworkRequest::NoLessSafeRedirectPolicy);
}

// Elsewhere the form, the user's token among its fields, and this server's cookies would go to a
// server never chosen (another port, or the same socket under another name), or in clear from an
// https address. A 301, 302 or 303 would have the address fetched with a GET instead: a form's
// answer, or an upload's, would then read as the form taken when nothing was.
bool followsRedirect(const QUrl& from, int status, const QUrl& location) {
  return (status == 307 || status == 308) && isSameServer(from, from.resolved(location));
}

}  // namespace HttpRedirectRule
