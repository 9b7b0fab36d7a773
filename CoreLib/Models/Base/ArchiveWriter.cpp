/*
 * Serialises values by appending to one growing byte buffer, each value as a tag byte followed by
 * its payload. writeJson and writeObject recurse through the simpler writers, so nested values
 * land directly behind their container's header. Repeats become back references: texts and text
 * lists are named by their byte offset in the buffer, objects and classes by the order in which
 * they were first met. Offsets count from the start of the buffer, header included, so bytes
 * already written must not move.
 */
#include "CoreLib/Models/Base/ArchiveWriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "CoreLib/Models/Base/ArchiveFormat.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Models/Base/FieldInfo.h"

ArchiveWriter::ArchiveWriter() {
  data_.reserve(256);
  data_.append(ArchiveFormat::kMagic, sizeof ArchiveFormat::kMagic);
  data_.append(char(ArchiveFormat::kVersion));
}

void ArchiveWriter::writeTag(quint8 tag) { data_.append(char(tag)); }

// Seven bits go into each byte, lowest first, with the high bit set while more follow: 300 becomes
// AC 02. Ten bytes hold all 64 bits, and zero still takes one byte.
void ArchiveWriter::writeVarint(quint64 value) {
  char buffer[10];
  int n = 0;
  do {
    quint8 byte = value & 0x7f;
    value >>= 7;
    if (value) byte |= 0x80;
    buffer[n++] = char(byte);
  } while (value);
  data_.append(buffer, n);
}

void ArchiveWriter::writeNull() { writeTag(ArchiveFormat::kNull); }

void ArchiveWriter::writeBool(bool value) { writeTag(value ? ArchiveFormat::kTrue : ArchiveFormat::kFalse); }

void ArchiveWriter::writeInt(qint64 value) {
  writeTag(ArchiveFormat::kInt);
  // Interleaves the signs so that small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2,
  // 3.
  writeVarint((quint64(value) << 1) ^ quint64(value >> 63));
}

void ArchiveWriter::writeDouble(double value) {
  writeTag(ArchiveFormat::kDouble);
  quint64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  char buffer[8];
  qToLittleEndian(bits, buffer);
  data_.append(buffer, 8);
}

void ArchiveWriter::writeString(const QString& value) {
  if (value.isNull()) return writeNull();
  if (!value.isEmpty() && writeReferenceOrRemember(texts_, value)) return;
  writeTag(ArchiveFormat::kString);
  writeVarint(quint64(value.size()));
  const qsizetype start = data_.size();
  data_.resize(start + value.size() * 2);
  // The count written above is in UTF-16 units, not bytes: "ab" has count 2 and takes four bytes.
  qToLittleEndian<quint16>(value.utf16(), value.size(), data_.data() + start);
}

template <class Value>
bool ArchiveWriter::writeReferenceOrRemember(QHash<Value, qsizetype>& written, const Value& value) {
  const auto first = written.constFind(value);
  if (first == written.constEnd()) {
    // The offset is that of the tag the caller writes next, so nothing may be appended between
    // this call and the value itself.
    written.insert(value, data_.size());
    return false;
  }
  writeTag(ArchiveFormat::kTextReference);
  writeVarint(quint64(first.value()));
  return true;
}

void ArchiveWriter::writeTextList(const QStringList& value) {
  // A null text equals an empty one but reads back as absent: such a list is never shared.
  const bool hasNull = std::any_of(value.begin(), value.end(), [](const QString& text) { return text.isNull(); });
  if (!value.isEmpty() && !hasNull && writeReferenceOrRemember(textLists_, value)) return;
  beginList(value.size());
  for (const QString& text : value) writeString(text);
}

void ArchiveWriter::writeJson(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool:
      return writeBool(value.toBool());
    case QJsonValue::Double: {
      const double d = value.toDouble();
      const qint64 i = value.toInteger();
      // toInteger() gives 0 for a number with a fraction, so 2.5 fails the comparison and stays a
      // real, while 3.0 is written as the integer 3.
      if (double(i) == d) return writeInt(i);
      return writeDouble(d);
    }
    case QJsonValue::String:
      return writeString(value.toString());
    case QJsonValue::Array: {
      const QJsonArray array = value.toArray();
      beginList(array.size());
      for (const QJsonValue& element : array) writeJson(element);
      return;
    }
    case QJsonValue::Object: {
      const QJsonObject object = value.toObject();
      beginMap(object.size());
      for (auto it = object.begin(); it != object.end(); ++it) {
        writeString(it.key());
        writeJson(it.value());
      }
      return;
    }
    default:
      return writeNull();
  }
}

void ArchiveWriter::beginList(qsizetype count) {
  writeTag(ArchiveFormat::kList);
  writeVarint(quint64(count));
}

void ArchiveWriter::beginMap(qsizetype count) {
  writeTag(ArchiveFormat::kMap);
  writeVarint(quint64(count));
}

void ArchiveWriter::writeObject(const DeclaredObject* object) {
  if (!object) return writeNull();
  const auto known = objects_.constFind(object);
  if (known != objects_.constEnd()) {
    writeTag(ArchiveFormat::kReference);
    writeVarint(quint64(known.value()));
    return;
  }
  // Numbered before its fields are written, so a field that leads back to this object finds it and
  // writes a reference instead of recursing forever. The key is the address, so objects must stay
  // alive while the writer is in use.
  objects_.insert(object, objects_.size());

  const ClassInfo& classInfo = object->classInfo();
  const auto& fields = classInfo.archivedFields();
  const auto defined = classes_.constFind(&classInfo);
  if (defined == classes_.constEnd()) {
    classes_.insert(&classInfo, classes_.size());
    writeTag(ArchiveFormat::kClassDefinition);
    writeString(classInfo.name());
    writeVarint(quint64(fields.size()));
    for (const FieldInfo* field : fields) writeString(field->name());
  } else {
    writeTag(ArchiveFormat::kObject);
    writeVarint(quint64(defined.value()));
  }
  // Values carry no names here; they must follow the exact order of the names in the class
  // definition.
  for (const FieldInfo* field : fields) field->write(*this, *object);
}
