/*
 * Keeps the drafts as one short list searched from the front; a change removes the key's old entry
 * first, so no key appears twice.
 */
#include "CoreLib/Services/Caches/CommentDrafts.h"

QString CommentDrafts::textForKey(const QString& key) const {
  for (const auto& draft : drafts_)
    if (draft.first == key) return draft.second;
  return QString();
}

void CommentDrafts::setText(const QString& text, const QString& key) {
  drafts_.removeIf([&key](const QPair<QString, QString>& draft) { return draft.first == key; });
  if (text.isEmpty()) return;
  drafts_.prepend({key, text});
  while (drafts_.size() > kCapacity) drafts_.removeLast();
}
