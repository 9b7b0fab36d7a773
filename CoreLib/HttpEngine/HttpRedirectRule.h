#pragma once

#include <QNetworkRequest>
#include <QUrl>

// Which redirects the HTTP layer follows: one rule for every request it sends, set on the request
// when it is built and judged here when a redirect comes.
namespace HttpRedirectRule {

// What a request carries decides how far it may be sent on.
enum class Cargo {
  // A form with the user's parameters (the token among them), whatever its method, or an upload:
  // sent again only to the server it was meant for.
  UserParameters,
  // A GET of a file or a picture by its address: it may move to another server.
  FileDownload,
};

// Sets the request's redirect policy. A request with the user's parameters stops at every redirect
// until followsRedirect() has judged it; a download follows any redirect except from https to plain
// http, which fails.
void applyTo(QNetworkRequest& request, Cargo cargo);

// Whether a request to `from` with the user's parameters is sent again to `location` (a redirect's
// target, resolved against `from`) after an answer with `status`: only a 307 or 308, which keep the
// method and the body, and only to the same scheme, host and port (a default port counted as
// written out).
bool followsRedirect(const QUrl& from, int status, const QUrl& location);

}  // namespace HttpRedirectRule
