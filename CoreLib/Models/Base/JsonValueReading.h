#pragma once

#include <QJsonValue>
#include <QString>

// How a JSON value is read into a typed field. Each answers false when the value cannot serve (null,
// an array or object where a scalar belongs), and the field then keeps its value.
namespace JsonValueReading {

// A number (truncated toward zero, clamped to 64 bits), a boolean (1 or 0), or a text read by its
// leading decimal digits after optional blanks and sign ("12abc" is 12, "abc" is 0).
bool toInteger(const QJsonValue& value, qint64& out);
// A number (not 0), a boolean, or a text that, after optional blanks, a sign and zeros, starts with
// a digit 1 to 9 or with Y, y, T or t.
bool toBoolean(const QJsonValue& value, bool& out);
// A number, a boolean, or a text read by its leading decimal number ("1.5kg" is 1.5, "x" is 0).
bool toReal(const QJsonValue& value, double& out);
// A text as it is; a number as its decimal text (integers without a fraction); a boolean as 1 or 0.
bool toText(const QJsonValue& value, QString& out);

// The leading-digits reading of a text on its own.
qint64 integerFromText(QStringView text);
bool booleanFromText(QStringView text);
double realFromText(QStringView text);

}  // namespace JsonValueReading
