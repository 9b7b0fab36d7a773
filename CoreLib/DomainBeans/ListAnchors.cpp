/*
 * Forwards list-cache queries to the one provider held for the whole process.
 */
#include "CoreLib/DomainBeans/ListAnchors.h"

std::shared_ptr<IListAnchorProvider>& ListAnchors::provider() {
  // A function-local static is built on first use, so the slot is ready even if another file's
  // static initialisation calls in early.
  static std::shared_ptr<IListAnchorProvider> current;
  return current;
}

void ListAnchors::setProvider(std::shared_ptr<IListAnchorProvider> provider) {
  ListAnchors::provider() = std::move(provider);
}

QString ListAnchors::listAnchorIdByTag(int tag, int direction) {
  return provider() ? provider()->listAnchorIdByTag(tag, direction) : QString();
}

QString ListAnchors::listAnchorIdByTag(int tag, int direction, const QString& itemId) {
  return provider() ? provider()->listAnchorIdByTag(tag, direction, itemId) : QString();
}

qint64 ListAnchors::cachedItemCountByTag(int tag) { return provider() ? provider()->cachedItemCountByTag(tag) : 0; }
