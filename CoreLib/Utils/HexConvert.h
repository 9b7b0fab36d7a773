#pragma once

#include <QColor>
#include <QString>

// Colours written as six hex digits ("#RRGGBB" or "RRGGBB").
namespace HexConvert {

// Surrounding blanks and line breaks are ignored; any other form gives white.
QColor colorFromHexString(const QString& text);
// "#RRGGBB" in upper case.
QString stringFromColor(const QColor& color);
// Two upper-case hex digits of 0...255.
QString ToHex(int value);
// Red, green and blue of the colour as 8-bit device RGB, each divided by 255.
void getRGBComponents(const QColor& color, double* red, double* green, double* blue);

}  // namespace HexConvert
