#pragma once

#include <QJsonObject>
#include <QJsonValue>

// Takes the operation's answer out of a valid envelope.
class IGetServerResponseDataValidityData {
 public:
  virtual ~IGetServerResponseDataValidityData() = default;
  virtual QJsonValue serverResponseDataValidityData(const QJsonObject& envelope) const = 0;
};
