/*
 * Typed reads compare the stored type id and convert nothing: under the string reader the number 5
 * is absent, and under the number reader the text "5" is. The overloads without a default do the
 * lookup and answer nullopt for a missing key or another type; those with a default call them and
 * only fill the gap.
 */
#include "CoreLib/Utils/SafeValue.h"

namespace SafeValue {
namespace {

std::optional<QVariant> valueOfType(const QVariantMap& dictionary, const QString& key, int typeId) {
  const auto it = dictionary.constFind(key);
  // A null QString compares equal to an empty one, so without the key test a null key would find
  // an entry stored under the empty key.
  if (key.isNull() || it == dictionary.constEnd() || it->typeId() != typeId) return std::nullopt;
  return *it;
}

}  // namespace

// Goes by the type held, not by whether the value could be converted. Types left out of the list,
// such as QChar or the plain char types, are not numbers here.
bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

std::optional<QString> safeStringObjectForKey(const QVariantMap& dictionary, const QString& key) {
  if (auto v = valueOfType(dictionary, key, QMetaType::QString)) return v->toString();
  return std::nullopt;
}

std::optional<QVariant> safeNumberObjectForKey(const QVariantMap& dictionary, const QString& key) {
  const auto it = dictionary.constFind(key);
  if (key.isNull() || it == dictionary.constEnd() || !isNumber(*it)) return std::nullopt;
  return *it;
}

std::optional<QVariantList> safeArrayObjectForKey(const QVariantMap& dictionary, const QString& key) {
  if (auto v = valueOfType(dictionary, key, QMetaType::QVariantList)) return v->toList();
  return std::nullopt;
}

std::optional<QVariantMap> safeDictionaryObjectForKey(const QVariantMap& dictionary, const QString& key) {
  if (auto v = valueOfType(dictionary, key, QMetaType::QVariantMap)) return v->toMap();
  return std::nullopt;
}

QString safeStringObjectForKey(const QVariantMap& dictionary, const QString& key, const QString& defaultValue) {
  // A stored empty string is still a value, so it is returned and the default is not used.
  return safeStringObjectForKey(dictionary, key).value_or(defaultValue);
}

QVariant safeNumberObjectForKey(const QVariantMap& dictionary, const QString& key, const QVariant& defaultValue) {
  if (auto v = safeNumberObjectForKey(dictionary, key)) return *v;
  // The default has to pass the same number test; a text default, for example, yields an invalid
  // QVariant, so the result is either a number or invalid.
  return isNumber(defaultValue) ? defaultValue : QVariant();
}

QVariantList safeArrayObjectForKey(const QVariantMap& dictionary, const QString& key, const QVariantList& defaultValue) {
  return safeArrayObjectForKey(dictionary, key).value_or(defaultValue);
}

QVariantMap safeDictionaryObjectForKey(const QVariantMap& dictionary, const QString& key, const QVariantMap& defaultValue) {
  return safeDictionaryObjectForKey(dictionary, key).value_or(defaultValue);
}

}  // namespace SafeValue
