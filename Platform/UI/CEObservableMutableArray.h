#pragma once

#include "Platform/UI/CEObservableMutableArrayDelegate.h"
#include "Platform/UI/CERemovedObjectListener.h"
#include "Platform/UI/WeakDelegate.h"

#include <QVariant>
#include <QVariantList>

// A list of items that reports every insertion, removal and replacement to its delegate, after
// the change, and every item about to leave to its removed-object listener. Both are held weakly.
// Shared by whoever shows or changes it: hold it in a std::shared_ptr.
// An index outside the list is refused with a log line and changes nothing (nothing is reported).
class CEObservableMutableArray {
 public:
  CEObservableMutableArray() = default;
  explicit CEObservableMutableArray(const QVariantList& items);
  CEObservableMutableArray(const CEObservableMutableArray&) = delete;
  CEObservableMutableArray& operator=(const CEObservableMutableArray&) = delete;

  CEObservableMutableArrayDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(CEObservableMutableArrayDelegate* delegate) { delegate_.set(delegate); }
  CERemovedObjectListener* delegateForRemoved() const { return delegateForRemoved_.get(); }
  void setDelegateForRemoved(CERemovedObjectListener* listener) { delegateForRemoved_.set(listener); }

  int count() const { return int(items_.size()); }
  // An invalid QVariant (and a log line) outside the list.
  QVariant objectAtIndex(int index) const;
  const QVariantList& items() const { return items_; }

  // `index` may be count(): the item goes at the end.
  void insertObjectAtIndex(const QVariant& object, int index);
  void addObject(const QVariant& object);
  void removeObjectAtIndex(int index);
  void removeLastObject();
  void replaceObjectAtIndex(int index, const QVariant& object);

 private:
  bool refuseIndex(const char* operation, int index, int limit) const;

  QVariantList items_;
  WeakDelegate<CEObservableMutableArrayDelegate> delegate_;
  WeakDelegate<CERemovedObjectListener> delegateForRemoved_;
};
