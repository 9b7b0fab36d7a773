/*
 * Converts between QColor and six-digit hex text: parsing normalises the text and scans three
 * two-character slices, while writing builds each channel from two single digits.
 */
#include "CoreLib/Utils/HexConvert.h"

namespace HexConvert {
namespace {

int hexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  return -1;
}

// Reads hex digits from the start of `pair` (after blanks) up to the first other character; 0 when none.
int scanHexPair(QStringView pair) {
  // Stops at the first character that is not a hex digit, so "1G" reads as 1 and "G1" as 0.
  qsizetype i = 0;
  while (i < pair.size() && pair.at(i).isSpace()) ++i;
  int value = 0;
  for (; i < pair.size() && hexDigit(pair.at(i)) >= 0; ++i) value = value * 16 + hexDigit(pair.at(i));
  return value;
}

// Outside 0 to 15 the number is written in decimal, so ToHex(256) gives "16" and "0", that is
// "160".
QString digit(int d) { return d < 10 || d > 15 ? QString::number(d) : QString(QChar(u'A' + (d - 10))); }

}  // namespace

QColor colorFromHexString(const QString& text) {
  QString hex = text.trimmed().toUpper();
  // The '#' goes before the length test, so "#12345" is left with five characters and gives white.
  if (hex.size() > 5 && hex.startsWith(u'#')) hex.remove(0, 1);
  if (hex.size() != 6) return QColor(Qt::white);
  const QStringView view(hex);
  return QColor(scanHexPair(view.mid(0, 2)), scanHexPair(view.mid(2, 2)), scanHexPair(view.mid(4, 2)));
}

QString ToHex(int value) { return digit(value / 16) + digit(value % 16); }

QString stringFromColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  // The casts cut toward zero: a channel of 0.5 becomes 127 and is written 7F.
  return QStringLiteral("#%1%2%3").arg(ToHex(int(rgb.redF() * 255)), ToHex(int(rgb.greenF() * 255)),
                                       ToHex(int(rgb.blueF() * 255)));
}

void getRGBComponents(const QColor& color, double* red, double* green, double* blue) {
  const QColor rgb = color.toRgb();
  if (red) *red = rgb.red() / 255.0;
  if (green) *green = rgb.green() / 255.0;
  if (blue) *blue = rgb.blue() / 255.0;
}

}  // namespace HexConvert
