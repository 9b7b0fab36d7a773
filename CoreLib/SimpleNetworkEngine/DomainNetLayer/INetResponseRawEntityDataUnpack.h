#pragma once

#include <QByteArray>

// Turns an answer body into UTF-8 text; empty when it cannot. The text stays bytes: the JSON reader
// takes UTF-8, and decoding a whole answer to a QString only to encode it back cost a sixth of
// the JSON reading.
class INetResponseRawEntityDataUnpack {
 public:
  virtual ~INetResponseRawEntityDataUnpack() = default;
  virtual QByteArray unpackNetResponseRawEntityDataToUTF8String(const QByteArray& body) const = 0;
};
