#include "Platform/Web/WebEngineSetup.h"

#include <QCoreApplication>
#include <QOpenGLContext>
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

void WebEngineSetup::prepareWindowsForWebViews() {
  if (!qEnvironmentVariableIsEmpty("QT_WIDGETS_RHI")) return;
  // Qt reads these when it creates each top-level window; a platform that cannot make a context
  // would fail to draw through OpenGL at all.
  QOpenGLContext probe;
  if (!probe.create()) return;
  qputenv("QT_WIDGETS_RHI", "1");
  if (qEnvironmentVariableIsEmpty("QT_WIDGETS_RHI_BACKEND")) qputenv("QT_WIDGETS_RHI_BACKEND", "opengl");
}
