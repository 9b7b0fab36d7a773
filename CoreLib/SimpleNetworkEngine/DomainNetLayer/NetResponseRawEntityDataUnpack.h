#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetResponseRawEntityDataUnpack.h"

// Plain UTF-8: no decryption, no decompression. A body that is empty or not valid UTF-8 gives "".
class NetResponseRawEntityDataUnpack final : public INetResponseRawEntityDataUnpack {
 public:
  QString unpackNetResponseRawEntityDataToUTF8String(const QByteArray& body) const override;
};
