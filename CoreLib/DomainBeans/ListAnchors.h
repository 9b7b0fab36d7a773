#pragma once

#include <memory>

#include "CoreLib/DomainBeans/IListAnchorProvider.h"

// The list cache as the list builders see it. Until start-up sets a provider, no list is cached:
// every anchor is empty and every count 0. Set and read on the main thread.
class ListAnchors {
 public:
  static void setProvider(std::shared_ptr<IListAnchorProvider> provider);
  static std::shared_ptr<IListAnchorProvider> currentProvider() { return provider(); }
  static QString listAnchorIdByTag(int tag, int direction);
  static QString listAnchorIdByTag(int tag, int direction, const QString& itemId);
  static qint64 cachedItemCountByTag(int tag);

 private:
  static std::shared_ptr<IListAnchorProvider>& provider();
};
