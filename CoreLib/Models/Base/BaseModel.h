#pragma once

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
};
