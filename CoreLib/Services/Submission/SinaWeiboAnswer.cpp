#include "CoreLib/Services/Submission/SinaWeiboAnswer.h"

#include <cmath>
#include <optional>

namespace {

// A JSON number as a 64-bit whole number; nothing for a fraction, infinity or a value out of range,
// whose conversion would be undefined.
std::optional<qint64> wholeNumber(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  // 2^63 is exactly representable; every double below it (and from -2^63 up) converts.
  if (!std::isfinite(number) || number != std::trunc(number) || number < -9223372036854775808.0 ||
      number >= 9223372036854775808.0) {
    return std::nullopt;
  }
  return qint64(number);
}

// A text field that the API sometimes sends as a number.
QString textOrNumber(const QJsonValue& value) {
  if (value.isString()) return value.toString();
  const std::optional<qint64> number = wholeNumber(value);
  return number ? QString::number(*number) : QString();
}

}  // namespace

QString SinaWeiboAnswer::accessToken() const { return answer_.value(QStringLiteral("access_token")).toString(); }

QString SinaWeiboAnswer::refreshToken() const { return answer_.value(QStringLiteral("refresh_token")).toString(); }

QString SinaWeiboAnswer::userId() const { return textOrNumber(answer_.value(QStringLiteral("uid"))); }

qint64 SinaWeiboAnswer::errorCode() const { return wholeNumber(answer_.value(QStringLiteral("error_code"))).value_or(0); }

QString SinaWeiboAnswer::error(const QString& fallback) const {
  return answer_.value(QStringLiteral("error")).toString(fallback);
}

QString SinaWeiboAnswer::errorDescription() const {
  return answer_.value(QStringLiteral("error_description")).toString();
}

QString SinaWeiboAnswer::pictureId() const { return textOrNumber(answer_.value(QStringLiteral("pic_id"))); }

bool SinaWeiboAnswer::isPublishedStatus() const { return answer_.contains(QStringLiteral("idstr")); }

bool SinaWeiboAnswer::isTokenRefused() const {
  // Weibo's codes for a missing, used, expired, withdrawn, refused or invalid token.
  switch (errorCode()) {
    case 21301:
    case 21314:
    case 21315:
    case 21316:
    case 21317:
    case 21319:
    case 21327:
    case 21332:
      return true;
    default:
      return false;
  }
}
