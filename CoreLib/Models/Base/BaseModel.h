#pragma once

#include <QHash>

#include "CoreLib/Models/Base/DeclaredObject.h"

// Base of every model and response bean. Declares no fields itself; its subclasses' declarations
// give them filling from JSON (initWithDictionary / makeModel<T>), archiving (ModelArchive), copying
// and the property dump.
class BaseModel : public DeclaredObject {
  DECLARED_CLASS(BaseModel)

 public:
  BaseModel() = default;

  // A copy of this model's class with the same field values (nested objects shared).
  std::shared_ptr<BaseModel> copy() const { return copyAs<BaseModel>(); }
  // The same as copy(): a mutable copy is an ordinary copy.
  std::shared_ptr<BaseModel> mutableCopy() const { return copy(); }

  // Identity: two models are the same only when they are one object. Models known by their id
  // (posts, topics, messages, notices, itinerary entries) compare by exact class and id instead, so
  // an answer about one instance finds the equal instance in a cached list.
  virtual bool isEqual(const BaseModel* other) const { return other == this; }
  virtual size_t hash() const { return qHash(static_cast<const void*>(this)); }
};
