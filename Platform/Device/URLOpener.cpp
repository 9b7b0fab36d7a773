/*
 * Filters an address by scheme and host, then passes it to one process-wide handler, which asks
 * the desktop unless a ScopedHandler has replaced it.
 */
#include "Platform/Device/URLOpener.h"

#include "Platform/Runtime/Log.h"

#include <QDesktopServices>

namespace {
URLOpener::Handler& currentHandler() {
  static URLOpener::Handler handler = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return handler;
}
}  // namespace

bool URLOpener::canOpenURL(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

bool URLOpener::openURL(const QUrl& url) {
  if (!canOpenURL(url)) {
    Log::line(QStringLiteral("URLOpener: refused to open \"%1\": only http and https addresses are opened")
                  .arg(url.toString()));
    return false;
  }
  const Handler& handler = currentHandler();
  // An empty handler gives false here; calling it would throw.
  return handler && handler(url);
}

URLOpener::ScopedHandler::ScopedHandler(Handler handler) : previous_(std::move(currentHandler())) {
  currentHandler() = std::move(handler);
}

// Scopes must end in the reverse order of their start, or an older handler would replace one still
// in use.
URLOpener::ScopedHandler::~ScopedHandler() { currentHandler() = std::move(previous_); }
