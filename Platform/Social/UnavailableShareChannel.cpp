/*
 * Logs each request under the service name given at construction and passes nothing on.
 */
#include "Platform/Social/UnavailableShareChannel.h"

#include "Platform/Runtime/Log.h"

void UnavailableShareChannel::registerHandler(const QString& appId, const QString&, const QString&) {
  // The key stays out of the log.
  Log::line(QStringLiteral("share kit: %1 is not available here, app id %2 not registered").arg(serviceName_, appId));
}

void UnavailableShareChannel::postShare(const ShareContent&, QObject*, ShareCompletion completion) {
  Log::line(QStringLiteral("share kit: %1 is not available here, nothing posted").arg(serviceName_));
  // Runs before postShare returns, so the caller's state must be ready by then; calling an empty
  // std::function would throw.
  if (completion) completion(ShareResponseCodeNotAvailable);
}
