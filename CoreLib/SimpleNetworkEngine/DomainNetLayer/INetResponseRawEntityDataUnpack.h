#pragma once

#include <QByteArray>
#include <QString>

// Turns an answer body into text; the empty string when it cannot.
class INetResponseRawEntityDataUnpack {
 public:
  virtual ~INetResponseRawEntityDataUnpack() = default;
  virtual QString unpackNetResponseRawEntityDataToUTF8String(const QByteArray& body) const = 0;
};
