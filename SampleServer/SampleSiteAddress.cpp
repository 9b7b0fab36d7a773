#include "SampleServer/SampleSiteAddress.h"

#include <QJsonArray>
#include <QJsonObject>

namespace SampleSiteAddress {

QString site() { return QStringLiteral("{site}"); }

QString onSite(const QString& path) { return site() + QLatin1Char('/') + path; }

namespace {

// Gives the site's addresses in `value` from baseUrl; false when it holds none. Only what changes is
// written back: writing a value into a JSON container re-encodes it, as costly as a change.
bool resolve(QJsonValue& value, const QString& baseUrl) {
  if (value.isString()) {
    const QString text = value.toString();
    if (!text.startsWith(site())) return false;
    const QString rest = text.mid(site().size());
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/'))) return false;
    value = baseUrl + rest;
    return true;
  }
  bool changed = false;
  if (value.isArray()) {
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
      QJsonValue item = array.at(i);
      if (!resolve(item, baseUrl)) continue;
      array[i] = item;
      changed = true;
    }
    if (changed) value = array;
  } else if (value.isObject()) {
    const QJsonObject original = value.toObject();
    QJsonObject object = original;
    for (auto it = original.begin(); it != original.end(); ++it) {
      QJsonValue item = it.value();
      if (!resolve(item, baseUrl)) continue;
      object.insert(it.key(), item);
      changed = true;
    }
    if (changed) value = object;
  }
  return changed;
}

}  // namespace

QJsonValue resolved(const QJsonValue& value, const QString& baseUrl) {
  QJsonValue result = value;
  resolve(result, baseUrl);
  return result;
}

}  // namespace SampleSiteAddress
