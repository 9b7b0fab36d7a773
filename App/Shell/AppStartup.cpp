/*
 * Writes the star id it is given to the log and starts nothing.
 */
#include "App/Shell/AppStartup.h"

#include "Platform/Runtime/Log.h"

void AppStartup::initAppWithStarId(const QString& starId) {
  Log::line(QStringLiteral("start-up initialiser not built yet (star %1)").arg(starId));
}
