#pragma once

#include <QColor>
#include <QtGlobal>

// Whether a drawn pixel is the colour expected, each channel (alpha too) within `tolerance`: what
// antialiasing and colour rounding leave of an exact match.
inline bool colourNear(const QColor& actual, const QColor& expected, int tolerance = 3) {
  return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance &&
         qAbs(actual.blue() - expected.blue()) <= tolerance && qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}
