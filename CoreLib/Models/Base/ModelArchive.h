#pragma once

#include <QByteArray>
#include <optional>

#include "CoreLib/Models/Base/FieldTraits.h"

// Archiving any value a field may hold: a model (std::shared_ptr<M>), a list or map of models, texts,
// numbers. Damaged or foreign bytes read as nothing.
namespace ModelArchive {

template <class T>
QByteArray archivedData(const T& root) {
  ArchiveWriter writer;
  FieldTraits<T>::write(writer, root);
  return writer.data();
}

// The archived value, or nothing for damaged or foreign bytes and for a root of another kind.
template <class T>
std::optional<T> unarchive(QByteArrayView data) {
  ArchiveReader reader(data);
  if (!reader.isValid()) return std::nullopt;
  T value{};
  if (FieldTraits<T>::read(reader, value) != ArchiveRead::Done || !reader.atEnd()) return std::nullopt;
  return value;
}

// The archived model if it is an M, else null.
template <class M>
std::shared_ptr<M> unarchiveObject(QByteArrayView data) {
  return unarchive<std::shared_ptr<M>>(data).value_or(nullptr);
}

}  // namespace ModelArchive
