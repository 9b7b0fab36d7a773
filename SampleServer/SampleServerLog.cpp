/*
 * Writes lines to the sink or standard error; one non-recursive mutex is held while the sink runs,
 * so a sink must not call line or setSink.
 */
#include "SampleServer/SampleServerLog.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace SampleServerLog {
namespace {
QMutex g_mutex;
Sink g_sink;
}  // namespace

void line(const QString& text) {
  QMutexLocker lock(&g_mutex);
  if (g_sink) {
    g_sink(text);
    return;
  }
  std::fprintf(stderr, "sample-server: %s\n", text.toUtf8().constData());
  std::fflush(stderr);
}

Sink setSink(Sink sink) {
  QMutexLocker lock(&g_mutex);
  Sink previous = std::move(g_sink);
  g_sink = std::move(sink);
  return previous;
}

}  // namespace SampleServerLog
