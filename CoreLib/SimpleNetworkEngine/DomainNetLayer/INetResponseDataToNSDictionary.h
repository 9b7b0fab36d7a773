#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// Parses the unpacked answer text; nothing unless it is a JSON object.
class INetResponseDataToNSDictionary {
 public:
  virtual ~INetResponseDataToNSDictionary() = default;
  virtual std::optional<QJsonObject> netResponseDataToNSDictionary(const QString& text) const = 0;
};
