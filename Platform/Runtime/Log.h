#pragma once

#include <QString>

#include <functional>

// Plain console logging: one line of text per call, no levels, no files.
namespace Log {

void line(const QString& text);

// printf-style formatting (QString::asprintf rules: %s takes UTF-8 bytes).
void format(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Replaces where lines go (tests capture them); an empty sink restores the console.
// Returns the sink that was in place.
using Sink = std::function<void(const QString&)>;
Sink setSink(Sink sink);

}  // namespace Log
