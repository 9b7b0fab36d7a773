#pragma once

#include <QByteArray>
#include <QtGlobal>

// Draws on no screen at device scale 2, as the screenshots are taken, unless the environment
// chooses otherwise (a platform or a scale of its own to look at). Before the application is made.
inline void drawOffscreenAtScale2() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
}
