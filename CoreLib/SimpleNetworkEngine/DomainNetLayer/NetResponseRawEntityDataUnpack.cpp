#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseRawEntityDataUnpack.h"

#include <QStringDecoder>

QString NetResponseRawEntityDataUnpack::unpackNetResponseRawEntityDataToUTF8String(const QByteArray& body) const {
  if (body.isEmpty()) return QString("");
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(body);
  if (decoder.hasError() || text.isEmpty()) return QString("");
  return text;
}
