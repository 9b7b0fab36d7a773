#pragma once

#include <QString>
#include <QVariantMap>

// Dictionary writes that ignore what is absent: an invalid QVariant is "no value", a null QString "no key".
namespace SafeSetObjectForKey {

// Stores only when both value and key are present.
void safeSetObject(QVariantMap& dictionary, const QVariant& value, const QString& key);
// Without a key stores nothing; otherwise stores the value, or `defaultValue` when there is none.
void safeSetObject(QVariantMap& dictionary, const QVariant& value, const QString& key, const QVariant& defaultValue);

}  // namespace SafeSetObjectForKey
