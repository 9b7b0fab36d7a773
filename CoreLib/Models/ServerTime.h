#pragma once

#include <QtGlobal>

// The server sends times as milliseconds since 1970 and models store them as received; their time
// getters answer whole seconds, truncated toward zero.
namespace ServerTime {
inline qint64 seconds(qint64 milliseconds) { return milliseconds / 1000; }
}  // namespace ServerTime
