/*
 * Each call is written to the log and nothing is stored, so no call depends on an earlier one;
 * every URL is answered with false, meaning the kit did not take it.
 */
#include "Platform/Social/DesktopShareKit.h"

#include "Platform/Runtime/Log.h"

void DesktopShareKit::setAppKey(const QString& appKey) { Log::line(QStringLiteral("share kit: app key %1").arg(appKey)); }

void DesktopShareKit::setSinaSSOWithAppKey(const QString& appKey, const QString&, const QString& redirectUrl) {
  // The secret stays out of the log.
  Log::line(QStringLiteral("share kit: Sina single sign-on with app key %1, redirect %2").arg(appKey, redirectUrl));
}

bool DesktopShareKit::handleOpenURL(const QUrl& url) {
  Log::line(QStringLiteral("share kit: not a callback of the kit: %1").arg(url.toString()));
  return false;
}
