/*
 * Turns a parameter map into form text, each value passing through formText() before it is
 * escaped.
 */
#include "CoreLib/HttpEngine/HttpFormEncoding.h"

#include <QUrl>

namespace HttpFormEncoding {

QString formText(const QVariant& value) {
  // QVariant would write a boolean as "true" or "false", so it is caught first.
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  return value.toString();
}

QByteArray formEncoded(const QVariantMap& params) {
  QByteArray encoded;
  for (auto it = params.cbegin(); it != params.cend(); ++it) {
    if (!encoded.isEmpty()) encoded += '&';
    encoded += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(formText(it.value()));
  }
  return encoded;
}

}  // namespace HttpFormEncoding
