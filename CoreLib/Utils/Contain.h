#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// Key and value tests on dictionaries. A null key (QString()) stands for "no key" and is never found.
namespace Contain {

bool containsKey(const QVariantMap& dictionary, const QString& key);
bool containsKey(const QVariantHash& dictionary, const QString& key);
bool containsKey(const QJsonObject& dictionary, const QString& key);
// An invalid or null value is never found.
bool containsValue(const QVariantMap& dictionary, const QVariant& value);

}  // namespace Contain
