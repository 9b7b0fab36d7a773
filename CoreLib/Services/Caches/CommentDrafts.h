#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The texts typed into the comment panel and not sent, one per key (a post, an entry of the message
// board, the user's own new message), so that a draft that failed to go out survives the other
// panels opened meanwhile. Memory only, the most recent first and at most kCapacity of them: the
// oldest draft goes when a new key comes in over the limit.
class CommentDrafts {
 public:
  static constexpr int kCapacity = 20;

  // The key's text, or an empty one.
  QString textForKey(const QString& key) const;
  // A non-empty text becomes the key's draft, the most recent; an empty one forgets only that key.
  void setText(const QString& text, const QString& key);
  void clear() { drafts_.clear(); }

 private:
  QList<QPair<QString, QString>> drafts_;  // key, text
};
