/*
 * Makes compact texts through CompactTextPool::alone, leaving null ones without bytes, and tests
 * for ASCII, which empty texts pass.
 */
#include "CoreLib/Models/Base/CompactText.h"

#include "CoreLib/Models/Base/CompactTextPool.h"

CompactText::CompactText(const QString& text) {
  if (!text.isNull()) *this = CompactTextPool::alone(text);
}

bool CompactText::isAscii(QStringView text) {
  for (const QChar letter : text)
    if (letter.unicode() >= 0x80) return false;
  return true;
}
