/*
 * Logs a repeated tap with the page's identifier, nothing more.
 */
#include "App/Shell/PagePlaceholder.h"

#include "Platform/Runtime/Log.h"

void PagePlaceholder::doubleTapAction() { Log::line(QStringLiteral("doubleTapAction: %1").arg(identifier())); }
