/*
 * Sends each line of text to one process-wide sink, or to stderr as UTF-8 when the sink is empty.
 */
#include "Platform/Runtime/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Log {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

Sink& currentSink() {
  static Sink sink;
  return sink;
}

}  // namespace

void line(const QString& text) {
  Sink sink;
  {
    // Copied under the lock and called after it, so a sink may call setSink without deadlocking
    // and stays alive while it runs.
    std::lock_guard lock(sinkMutex());
    sink = currentSink();
  }
  if (sink) {
    sink(text);
    return;
  }
  const QByteArray bytes = text.toUtf8();
  std::fprintf(stderr, "%s\n", bytes.constData());
  std::fflush(stderr);
}

void format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const QString text = QString::vasprintf(fmt, args);
  va_end(args);
  line(text);
}

Sink setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

}  // namespace Log
