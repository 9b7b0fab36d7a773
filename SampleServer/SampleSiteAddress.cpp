#include "SampleServer/SampleSiteAddress.h"

#include <QJsonArray>
#include <QJsonObject>

namespace SampleSiteAddress {

QString site() { return QStringLiteral("{site}"); }

QString onSite(const QString& path) { return site() + QLatin1Char('/') + path; }

QJsonValue resolved(const QJsonValue& value, const QString& baseUrl) {
  if (value.isString()) {
    const QString text = value.toString();
    if (!text.startsWith(site())) return value;
    const QString rest = text.mid(site().size());
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/'))) return value;
    return baseUrl + rest;
  }
  if (value.isArray()) {
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) array[i] = resolved(array[i], baseUrl);
    return array;
  }
  if (value.isObject()) {
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) it.value() = resolved(it.value(), baseUrl);
    return object;
  }
  return value;
}

}  // namespace SampleSiteAddress
