#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerResponseDataValidityTest.h"

#include <QJsonValue>
#include <cmath>
#include <limits>
#include <optional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorMessages.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerStatusEnum.h"
#include "CoreLib/Services/Session/NotificationNameEnum.h"

namespace {

// The status as a 32-bit integer: a JSON number, or text holding one ("1", " 300011 ").
// Fractions are cut off. Anything else (null, true, an object, "abc", a value out of range) is
// unreadable.
std::optional<int> readStatus(const QJsonValue& status) {
  double number = 0;
  if (status.isDouble()) {
    number = status.toDouble();
  } else if (status.isString()) {
    bool ok = false;
    number = status.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(number)) return std::nullopt;
  number = std::trunc(number);
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

void report(ErrorBean* errorOUT, qint64 code, const QString& message) {
  if (errorOUT) *errorOUT = ErrorBean::errorBeanWithErrorCode(code, message);
}

}  // namespace

bool ServerResponseDataValidityTest::isServerResponseDataValid(const QJsonObject& envelope, ErrorBean* errorOUT) const {
  // A key whose value is null is present.
  const std::optional<int> status =
      envelope.contains(QLatin1String("status")) ? readStatus(envelope.value(QLatin1String("status"))) : std::nullopt;
  if (!status) {
    report(errorOUT, ErrorCodeEnumNoStatus, QString::fromUtf8(ErrorMessages::kNoStatus));
    return false;
  }
  if (*status == ServerStatusEnumSuccess) {
    if (envelope.contains(QLatin1String("data"))) return true;
    report(errorOUT, ErrorCodeEnumNoData, QString::fromUtf8(ErrorMessages::kNoData));
    return false;
  }
  if (*status == ServerStatusEnumTokenInvalid) {
    sendAsyncNotificationForEnum(NotificationNameEnumTokenInvalid);
  }
  // No "msg" (or one that is not text) leaves the message absent.
  const QJsonValue message = envelope.value(QLatin1String("msg"));
  report(errorOUT, *status, message.isString() ? message.toString() : QString());
  if (errorOUT) errorOUT->setIsServerRefusal(true);
  return false;
}
