/*
 * Checks the type before the length, so a value that is not a string counts as empty whatever it
 * holds.
 */
#include "CoreLib/Utils/isEmpty.h"

namespace isEmpty {

bool isEmpty(const QString& text) { return text.isEmpty(); }

bool isEmpty(const char* text) { return text == nullptr || *text == '\0'; }

bool isEmpty(const QVariant& value) {
  if (value.typeId() != QMetaType::QString) return true;
  return value.toString().isEmpty();
}

bool isEmpty(const QJsonValue& value) { return !value.isString() || value.toString().isEmpty(); }

bool compareTwoStringsAreTheSameWithStringA(const QVariant& a, const QVariant& b) {
  // Two non-text values therefore match whatever they hold: the numbers 5 and 7 compare as the
  // same, while 5 and the text "5" do not.
  if (isEmpty(a) && isEmpty(b)) return true;
  return a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString && a.toString() == b.toString();
}

}  // namespace isEmpty
