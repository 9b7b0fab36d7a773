#pragma once

#include <QVariant>

// Told about an item just before it leaves an observable array (while it is still in it), so its
// owner can let go of whatever it tied to the item.
class CERemovedObjectListener {
 public:
  virtual ~CERemovedObjectListener() = default;
  virtual void removedObject(const QVariant& object) = 0;
};
