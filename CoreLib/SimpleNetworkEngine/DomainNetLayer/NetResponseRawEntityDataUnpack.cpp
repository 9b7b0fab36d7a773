#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseRawEntityDataUnpack.h"

QByteArray NetResponseRawEntityDataUnpack::unpackNetResponseRawEntityDataToUTF8String(const QByteArray& body) const {
  if (body.isEmpty() || !body.isValidUtf8()) return QByteArray("");
  // A leading byte order mark is no part of the text (the JSON reader skips it); alone it is no text.
  if (body == "\xEF\xBB\xBF") return QByteArray("");
  return body;
}
