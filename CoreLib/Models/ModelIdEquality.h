#pragma once

#include <QString>
#include <typeinfo>

#include "CoreLib/Models/Base/BaseModel.h"

// Equality of the models known by their id text: the same object, or an object of exactly the same
// class (a subclass does not count) whose id equals this one's. A model without an id equals only
// itself.
namespace ModelIdEquality {

template <class T>
bool isEqual(const T& self, const BaseModel* other, QString (T::*id)() const) {
  if (other == &self) return true;
  if (other == nullptr || typeid(*other) != typeid(self)) return false;
  const QString mine = (self.*id)();
  const QString theirs = (static_cast<const T&>(*other).*id)();
  // QString counts a null text equal to an empty one; a missing id must not match either way.
  return !mine.isNull() && !theirs.isNull() && mine == theirs;
}

// 31 for a missing or empty id, else the id's hash plus 31.
inline size_t hash(const QString& id) { return id.isEmpty() ? 31 : qHash(id) + 31; }

}  // namespace ModelIdEquality
