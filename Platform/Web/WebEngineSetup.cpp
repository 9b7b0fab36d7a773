#include "Platform/Web/WebEngineSetup.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

void WebEngineSetup::prepareBeforeApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (::geteuid() != 0) return;
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains("--no-sandbox")) return;
  flags = flags.isEmpty() ? QByteArray("--no-sandbox") : flags + " --no-sandbox";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}
