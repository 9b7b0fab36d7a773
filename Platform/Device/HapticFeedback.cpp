/*
 * Answers a vibration request with one line in the log.
 */
#include "Platform/Device/HapticFeedback.h"

#include "Platform/Runtime/Log.h"

void HapticFeedback::vibrate() { Log::line(QStringLiteral("HapticFeedback: vibrate (no vibration on this platform)")); }
