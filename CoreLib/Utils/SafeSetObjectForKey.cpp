/*
 * Both overloads drop a write whose key is a null QString but accept an empty, non-null key, and
 * an insert replaces whatever the map already holds under that key.
 */
#include "CoreLib/Utils/SafeSetObjectForKey.h"

namespace SafeSetObjectForKey {

void safeSetObject(QVariantMap& dictionary, const QVariant& value, const QString& key) {
  if (key.isNull() || !value.isValid()) return;
  dictionary.insert(key, value);
}

void safeSetObject(QVariantMap& dictionary, const QVariant& value, const QString& key, const QVariant& defaultValue) {
  if (key.isNull()) return;
  const QVariant& chosen = value.isValid() ? value : defaultValue;
  if (chosen.isValid()) dictionary.insert(key, chosen);  // a map holds no "nothing"
}

}  // namespace SafeSetObjectForKey
