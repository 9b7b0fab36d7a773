#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseRawEntityDataUnpack.h"

QByteArray NetResponseRawEntityDataUnpack::unpackNetResponseRawEntityDataToUTF8String(const QByteArray& body) const {
  if (body.isEmpty() || !body.isValidUtf8()) return QByteArray("");
  // The mark says how the text is encoded and is no part of it.
  if (body.startsWith("\xEF\xBB\xBF")) return body.sliced(3);
  return body;
}
