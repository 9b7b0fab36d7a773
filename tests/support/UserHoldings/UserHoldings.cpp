/*
 * Reads coins and flowers from three places, the server's data, the client's session and a shown
 * text, into one comparable value. A test can then add a named reward to the holdings before it
 * and compare the sum with those after.
 */
#include "support/UserHoldings/UserHoldings.h"

#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/PropCodeEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "SampleServer/SampleServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

UserHoldings UserHoldings::onServer(const SampleServer& server, const QString& userId) {
  for (const QJsonValue& held : server.dataValue(QStringLiteral("users")).toArray()) {
    if (held.toObject().value(QStringLiteral("id")).toString() == userId) return inRecord(held.toObject());
  }
  return {};
}

UserHoldings UserHoldings::inRecord(const QJsonObject& user) {
  // Flowers start at 0, not -1: the record exists, so a missing prop means none. A missing
  // `integral` likewise reads as 0.
  UserHoldings holdings{user.value(QStringLiteral("integral")).toInteger(), 0};
  for (const QJsonValue& prop : user.value(QStringLiteral("propList")).toArray())
    if (prop.toObject().value(QStringLiteral("propCode")).toInt() == PropCodeEnumFlower)
      holdings.flowers = prop.toObject().value(QStringLiteral("number")).toInteger();
  return holdings;
}

UserHoldings UserHoldings::inClient() {
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  if (!user) return {};
  return {user->integral(), user->propNumber(PropCodeEnumFlower)};
}

UserHoldings UserHoldings::namedIn(const QString& text) {
  static const QRegularExpression named(QStringLiteral("鲜花x(\\d+) 澜星币x(\\d+)"));
  const QRegularExpressionMatch match = named.match(text);
  if (!match.hasMatch()) return {};
  // The text names flowers first but the struct holds coins first, hence the swapped captures:
  // "鲜花x3 澜星币x50" gives coins 50, flowers 3.
  return {match.captured(2).toLongLong(), match.captured(1).toLongLong()};
}

void PrintTo(const UserHoldings& holdings, std::ostream* os) {
  *os << holdings.coins << " coins and " << holdings.flowers << " flowers";
}
