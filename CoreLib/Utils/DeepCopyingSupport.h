#pragma once

#include "CoreLib/Models/Base/ModelArchive.h"

// A copy made by archiving and reading back: unlike a model's copy(), nested models are new objects
// too, while objects shared inside the value stay shared with each other. Works for every value the
// archive takes (declared models, their lists and maps, texts, numbers).
namespace DeepCopyingSupport {

// What reading back `value`'s archive gives; a value of its kind left empty (a null model) when
// that reading fails.
template <class T>
T deepCopy(const T& value) {
  return ModelArchive::unarchive<T>(ModelArchive::archivedData(value)).value_or(T{});
}

}  // namespace DeepCopyingSupport
