#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetResponseRawEntityDataUnpack.h"

// Plain UTF-8: no decryption, no decompression. The body itself (shared, not copied); empty when the
// body is empty, not valid UTF-8, or nothing but a byte order mark.
class NetResponseRawEntityDataUnpack final : public INetResponseRawEntityDataUnpack {
 public:
  QByteArray unpackNetResponseRawEntityDataToUTF8String(const QByteArray& body) const override;
};
