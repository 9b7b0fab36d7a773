/*
 * Answers membership questions without ever matching "nothing": null keys and null values are
 * turned away before the lookup.
 */
#include "CoreLib/Utils/Contain.h"

namespace Contain {

bool containsKey(const QVariantMap& dictionary, const QString& key) { return !key.isNull() && dictionary.contains(key); }

bool containsKey(const QVariantHash& dictionary, const QString& key) { return !key.isNull() && dictionary.contains(key); }

bool containsKey(const QJsonObject& dictionary, const QString& key) { return !key.isNull() && dictionary.contains(key); }

// Scans all values, as the map is indexed by key only. QVariant's own equality decides, so an int
// 1 matches a stored double 1.0.
bool containsValue(const QVariantMap& dictionary, const QVariant& value) {
  if (!value.isValid() || value.isNull()) return false;
  for (const QVariant& v : dictionary) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace Contain
