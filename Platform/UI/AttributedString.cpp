/*
 * Records styled ranges after checking them against the text, so the stored ones are non-empty and
 * lie inside it.
 */
#include "Platform/UI/AttributedString.h"

#include "Platform/Runtime/Log.h"

bool AttributedString::addAttributes(const Attributes& attributes, int location, int length) {
  // Added in 64 bits, as 2147483647 + 1 would overflow an int.
  if (location < 0 || length < 0 || qint64(location) + length > string_.size()) {
    Log::line(QStringLiteral("AttributedString: range {%1, %2} lies outside a text of length %3; ignored")
                  .arg(location)
                  .arg(length)
                  .arg(string_.size()));
    return false;
  }
  if (length == 0) return true;
  ranges_.append({location, length, attributes});
  return true;
}
