#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Typed reads from a dictionary: the value when it has the asked kind, nothing otherwise.
// A number is any numeric or boolean value (what JSON numbers and true/false become).
namespace SafeValue {

std::optional<QString> safeStringObjectForKey(const QVariantMap& dictionary, const QString& key);
std::optional<QVariant> safeNumberObjectForKey(const QVariantMap& dictionary, const QString& key);
std::optional<QVariantList> safeArrayObjectForKey(const QVariantMap& dictionary, const QString& key);
std::optional<QVariantMap> safeDictionaryObjectForKey(const QVariantMap& dictionary, const QString& key);

// The typed value, or `defaultValue` when the key holds no value of that kind.
QString safeStringObjectForKey(const QVariantMap& dictionary, const QString& key, const QString& defaultValue);
QVariant safeNumberObjectForKey(const QVariantMap& dictionary, const QString& key, const QVariant& defaultValue);
QVariantList safeArrayObjectForKey(const QVariantMap& dictionary, const QString& key, const QVariantList& defaultValue);
QVariantMap safeDictionaryObjectForKey(const QVariantMap& dictionary, const QString& key, const QVariantMap& defaultValue);

bool isNumber(const QVariant& value);

}  // namespace SafeValue
