/*
 * Reads header values strictly: text that does not fit the expected form gives false, -1 or an
 * empty optional, not a guess. Both number readers end in digitsValue().
 */
#include "CoreLib/HttpEngine/HttpHeaderValues.h"

#include <QRegularExpression>

namespace {

// Decimal digits only, so a sign or blanks inside never pass.
std::optional<qint64> digitsValue(const QByteArray& digits) {
  if (digits.isEmpty()) return std::nullopt;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  bool ok = false;
  // Overflow shows in ok: 9223372036854775807 still passes, one more gives nothing.
  const qint64 value = digits.toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

bool HttpHeaderValues::isJsonContentType(const QByteArray& header) {
  const QByteArray type = header.split(';').value(0).trimmed().toLower();
  return type == "application/json" || type == "text/json" || type == "text/javascript";
}

qint64 HttpHeaderValues::contentRangeStart(const QByteArray& header) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*bytes\s+(\d+)-\d+/(\d+|\*)\s*$)"));
  const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
  if (!match.hasMatch()) return -1;
  return digitsValue(match.captured(1).toLatin1()).value_or(-1);
}

std::optional<qint64> HttpHeaderValues::contentLength(const QByteArray& header) {
  return digitsValue(header.trimmed());
}
