/*
 * Parses an answer's text with QJsonDocument and hands back its top-level object, so a caller can
 * tell refused text (nullopt) from an empty object.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetResponseDataToNSDictionary.h"

#include <QJsonDocument>
#include <QJsonParseError>

std::optional<QJsonObject> NetResponseDataToNSDictionary::netResponseDataToNSDictionary(const QByteArray& text) const {
  if (text.isEmpty()) return std::nullopt;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
  if (parseError.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}
