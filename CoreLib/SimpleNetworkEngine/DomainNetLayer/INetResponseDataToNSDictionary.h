#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// Parses the unpacked UTF-8 answer text; nothing unless it is a JSON object.
class INetResponseDataToNSDictionary {
 public:
  virtual ~INetResponseDataToNSDictionary() = default;
  virtual std::optional<QJsonObject> netResponseDataToNSDictionary(const QByteArray& text) const = 0;
};
