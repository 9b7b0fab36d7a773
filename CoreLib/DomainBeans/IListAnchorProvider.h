#pragma once

#include <QString>
#include <QtGlobal>

// What the list builders read of the list cache: the paging anchors of the cached lists and how many
// items a cached list holds. The list cache implements it; start-up hands it to ListAnchors.
class IListAnchorProvider {
 public:
  virtual ~IListAnchorProvider() = default;
  // The createTime (milliseconds, as decimal text) of the first cached item of the list under tag for
  // direction 0 (newer items), of the last one for any other direction; empty when the list is empty
  // or the tag names no anchor-paged list.
  virtual QString listAnchorIdByTag(int tag, int direction) const = 0;
  // The same for the list of one item (the posts of one topic) under tag.
  virtual QString listAnchorIdByTag(int tag, int direction, const QString& itemId) const = 0;
  // How many items the list cached under tag holds; 0 when nothing is cached.
  virtual qint64 cachedItemCountByTag(int tag) const = 0;
};
