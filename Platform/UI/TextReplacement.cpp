#include "Platform/UI/TextReplacement.h"

#include <algorithm>

QString TextReplacement::applyTo(const QString& before) const {
  QString after = before;
  return after.replace(range.location, range.length, text);
}

TextReplacement TextReplacement::between(const QString& before, const QString& after, int cursorAfter) {
  const int cursor = std::clamp(cursorAfter, 0, int(after.size()));
  // The unchanged tail first, never reaching in front of the cursor...
  const int maxTail = std::min(int(before.size()), int(after.size()) - cursor);
  int tail = 0;
  while (tail < maxTail && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  // ...then the unchanged head in what is left.
  const int maxHead = std::min(before.size(), after.size()) - tail;
  int head = 0;
  while (head < maxHead && before[head] == after[head]) ++head;
  return {{head, int(before.size()) - tail - head}, after.mid(head, after.size() - tail - head)};
}
