/*
 * Keeps a list and announces its changes. Methods that take an index check it first, then change
 * the list and call the delegate last, so the delegate sees the new state; a removal also calls
 * the removed-object listener while the item is still there. Delegate and listener are looked up
 * at the moment of the call and may be null.
 */
#include "Platform/UI/CEObservableMutableArray.h"

#include "Platform/Runtime/Log.h"

CEObservableMutableArray::CEObservableMutableArray(const QVariantList& items) : items_(items) {}

bool CEObservableMutableArray::refuseIndex(const char* operation, int index, int limit) const {
  if (index >= 0 && index < limit) return false;
  Log::format("CEObservableMutableArray %s: index %d is outside the %d items; nothing changed", operation, index,
              count());
  return true;
}

QVariant CEObservableMutableArray::objectAtIndex(int index) const {
  if (refuseIndex("objectAtIndex", index, count())) return {};
  return items_.at(index);
}

void CEObservableMutableArray::insertObjectAtIndex(const QVariant& object, int index) {
  // The limit is count() + 1 because the end is a valid place: with 3 items, index 3 appends and
  // index 4 is refused.
  if (refuseIndex("insertObjectAtIndex", index, count() + 1)) return;
  items_.insert(index, object);
  if (auto* d = delegate()) d->arrayDidAddItemAtIndex(this, index);
}

void CEObservableMutableArray::addObject(const QVariant& object) {
  items_.append(object);
  if (auto* d = delegate()) d->arrayDidAddItemAtIndex(this, count() - 1);
}

void CEObservableMutableArray::removeObjectAtIndex(int index) {
  if (refuseIndex("removeObjectAtIndex", index, count())) return;
  if (auto* listener = delegateForRemoved()) listener->removedObject(items_.at(index));
  // A listener that shortened the array may have left nothing at the index.
  if (index >= count()) return;
  items_.removeAt(index);
  if (auto* d = delegate()) d->arrayDidRemoveItemAtIndex(this, index);
}

void CEObservableMutableArray::removeLastObject() {
  if (items_.isEmpty()) {
    Log::line(QStringLiteral("CEObservableMutableArray removeLastObject: the array is empty; nothing changed"));
    return;
  }
  // Goes through removeObjectAtIndex so that the listener and the delegate hear of this removal
  // too.
  removeObjectAtIndex(count() - 1);
}

void CEObservableMutableArray::replaceObjectAtIndex(int index, const QVariant& object) {
  if (refuseIndex("replaceObjectAtIndex", index, count())) return;
  items_[index] = object;
  if (auto* d = delegate()) d->arrayDidReplaceObjectAtIndex(this, index, object);
}
