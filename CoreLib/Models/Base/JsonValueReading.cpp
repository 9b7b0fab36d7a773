/*
 * Converts JSON values to integers, booleans, reals and texts with lenient rules. The to...
 * functions choose by the value's type and hand strings to the ...FromText functions, which read
 * as much of the start as makes sense and fall back to 0 or false. Only a type that cannot serve
 * answers false, and out is then left untouched; an unreadable text still answers true.
 */
#include "CoreLib/Models/Base/JsonValueReading.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace JsonValueReading {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Clamps before the cast, since casting a double outside the range of qint64 is undefined. NaN
// becomes 0.
qint64 truncated(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.223372036854775e18) return kMax;
  if (d <= -9.223372036854775e18) return kMin;
  return qint64(d);
}

qsizetype skipBlanks(QStringView text, qsizetype i) {
  while (i < text.size() && text[i].isSpace()) ++i;
  return i;
}

}  // namespace

qint64 integerFromText(QStringView text) {
  qsizetype i = skipBlanks(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  quint64 magnitude = 0;
  // The negative side reaches one further, so that the smallest qint64 can be read without
  // counting as overflow.
  const quint64 limit = negative ? quint64(kMax) + 1 : quint64(kMax);
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    const quint64 digit = text[i].unicode() - u'0';
    // Tested before multiplying, so magnitude never passes the limit. For 9223372036854775808 the
    // last digit 8 meets 922337203685477580 > 922337203685477579 and clamps to kMax; with a minus
    // sign the bound is 922337203685477580 and the digit is taken.
    if (magnitude > (limit - digit) / 10) return negative ? kMin : kMax;
    magnitude = magnitude * 10 + digit;
  }
  // Negated as unsigned, because the magnitude 2^63 has no positive qint64.
  return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

bool booleanFromText(QStringView text) {
  qsizetype i = skipBlanks(text, 0);
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  while (i < text.size() && text[i] == u'0') ++i;
  // Only zeros, or nothing at all, is false. "-0012" goes on to the 1 and is true; "0.5" stops at
  // the point and is false, although the number 0.5 is true in toBoolean().
  if (i >= text.size()) return false;
  const QChar c = text[i];
  return (c >= u'1' && c <= u'9') || c == u'Y' || c == u'y' || c == u'T' || c == u't';
}

double realFromText(QStringView text) {
  const qsizetype start = skipBlanks(text, 0);
  qsizetype end = start;
  if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
  bool digits = false;
  while (end < text.size() && text[end].isDigit()) ++end, digits = true;
  if (end < text.size() && text[end] == u'.') {
    ++end;
    while (end < text.size() && text[end].isDigit()) ++end, digits = true;
  }
  if (digits && end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
    qsizetype exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == u'-' || text[exponent] == u'+')) ++exponent;
    // The exponent counts only if a digit follows; otherwise end stays before the e, so "2e+"
    // reads as 2.
    if (exponent < text.size() && text[exponent].isDigit()) {
      end = exponent;
      while (end < text.size() && text[end].isDigit()) ++end;
    }
  }
  if (!digits) return 0;
  bool ok = false;
  const double value = text.sliced(start, end - start).toDouble(&ok);
  return ok ? value : 0;
}

bool toInteger(const QJsonValue& value, qint64& out) {
  switch (value.type()) {
    case QJsonValue::Double: {
      const double d = value.toDouble();
      const qint64 exact = value.toInteger();
      // toInteger() gives 0 for a number that is not whole, so the comparison finds those: 2.5
      // gives 0, differs, and is truncated to 2. Whole numbers keep all their 64 bits.
      out = double(exact) == d ? exact : truncated(d);
      return true;
    }
    case QJsonValue::Bool:
      out = value.toBool() ? 1 : 0;
      return true;
    case QJsonValue::String:
      out = integerFromText(value.toString());
      return true;
    default:
      return false;
  }
}

bool toBoolean(const QJsonValue& value, bool& out) {
  switch (value.type()) {
    case QJsonValue::Double:
      out = value.toDouble() != 0;
      return true;
    case QJsonValue::Bool:
      out = value.toBool();
      return true;
    case QJsonValue::String:
      out = booleanFromText(value.toString());
      return true;
    default:
      return false;
  }
}

bool toReal(const QJsonValue& value, double& out) {
  switch (value.type()) {
    case QJsonValue::Double:
      out = value.toDouble();
      return true;
    case QJsonValue::Bool:
      out = value.toBool() ? 1 : 0;
      return true;
    case QJsonValue::String:
      out = realFromText(value.toString());
      return true;
    default:
      return false;
  }
}

bool toText(const QJsonValue& value, QString& out) {
  switch (value.type()) {
    case QJsonValue::String:
      out = value.toString();
      return true;
    case QJsonValue::Double: {
      const double d = value.toDouble();
      const qint64 exact = value.toInteger();
      // 3 becomes "3" and 2.5 becomes "2.5", with the fewest digits that read back as the same
      // double.
      out = double(exact) == d ? QString::number(exact) : QString::number(d, 'g', QLocale::FloatingPointShortest);
      return true;
    }
    case QJsonValue::Bool:
      out = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
      return true;
    default:
      return false;
  }
}

}  // namespace JsonValueReading
