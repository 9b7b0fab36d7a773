/*
 * Reads an archive front to back through one cursor, pos_, over bytes it does not copy. The typed
 * readers peek at a value's tag and then take the value, convert it, or step over it whole, so the
 * cursor is at the next value after both Done and Skipped. damaged() makes every later peek fail,
 * which ends the reading for good. Classes and objects are numbered as they are met and later
 * values name them by index, so even unwanted objects go through readObject(). Repeated texts are
 * found by byte offset and remembered.
 */
#include "CoreLib/Models/Base/ArchiveReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CoreLib/Models/Base/ArchiveFormat.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/Models/Base/FieldInfo.h"

namespace {

// Whether `count` UTF-16 units stored little-endian at `units` are all ASCII letters. Most compact
// texts are addresses: eight units a step where SSE2 is there.
bool isAsciiUtf16le(const char* units, qsizetype count) {
  qsizetype i = 0;
#if defined(__SSE2__)
  // The mask keeps the bits an ASCII unit has clear, so each ASCII unit compares equal to zero;
  // all eight doing so gives 0xffff.
  const __m128i notAscii = _mm_set1_epi16(qint16(0xff80));
  for (; i + 8 <= count; i += 8) {
    const __m128i step = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(step, notAscii), _mm_setzero_si128())) != 0xffff) return false;
  }
#endif
  for (; i < count; ++i)
    if (units[2 * i + 1] != 0 || quint8(units[2 * i]) >= 0x80) return false;
  return true;
}

// Their low bytes, the letters themselves when all are ASCII.
void narrowUtf16le(const char* units, qsizetype count, char* out) {
  qsizetype i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= count; i += 16) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 2 * i + 16));
    // The pack saturates and does not cut: a unit of 0x0141 would come out as 0xff, not 0x41.
    // Callers check isAsciiUtf16le() first.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) out[i] = units[2 * i];
}

}  // namespace

ArchiveReader::ArchiveReader(QByteArrayView data) : data_(data) {
  // The size is tested first, so the magic and the version byte are there to be read. A refused
  // archive starts with the cursor at the end.
  valid_ = data.size() >= ArchiveFormat::kHeaderSize &&
           std::memcmp(data.data(), ArchiveFormat::kMagic, sizeof ArchiveFormat::kMagic) == 0 &&
           quint8(data[4]) >= ArchiveFormat::kOldestReadVersion && quint8(data[4]) <= ArchiveFormat::kVersion;
  pos_ = valid_ ? ArchiveFormat::kHeaderSize : data.size();
}

// Callers return this result straight up. With valid_ false and the cursor at the end, a caller
// that went on reading would get nothing more.
ArchiveRead ArchiveReader::damaged() {
  valid_ = false;
  pos_ = data_.size();
  return ArchiveRead::Damaged;
}

bool ArchiveReader::peekTag(quint8& tag) const {
  if (!valid_ || pos_ >= data_.size()) return false;
  tag = quint8(data_[pos_]);
  return true;
}

bool ArchiveReader::readTag(quint8& tag) {
  if (!peekTag(tag)) return false;
  ++pos_;
  return true;
}

// Seven bits a byte, lowest first, the top bit meaning that more follow: 0xAC 0x02 gives 44 + (2
// << 7) = 300. Ten bytes are the most a value may take; a tenth that still asks for more fails.
bool ArchiveReader::readVarint(quint64& value) {
  value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (pos_ >= data_.size()) return false;
    const quint8 byte = quint8(data_[pos_++]);
    value |= quint64(byte & 0x7f) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

bool ArchiveReader::readSignedVarint(qint64& value) {
  quint64 raw;
  if (!readVarint(raw)) return false;
  // Undoes the zigzag, where the lowest bit is the sign: 4 gives 2, and 3 gives 1 ^ -1 = -2.
  value = qint64(raw >> 1) ^ -qint64(raw & 1);
  return true;
}

bool ArchiveReader::readRawDouble(double& value) {
  if (data_.size() - pos_ < 8) return false;
  const quint64 bits = qFromLittleEndian<quint64>(data_.data() + pos_);
  std::memcpy(&value, &bits, sizeof value);
  pos_ += 8;
  return true;
}

bool ArchiveReader::readCount(qsizetype& count) {
  quint64 raw;
  // Every element takes at least one byte, so a count beyond the bytes left is damage.
  if (!readVarint(raw) || raw > quint64(data_.size() - pos_)) return false;
  count = qsizetype(raw);
  return true;
}

bool ArchiveReader::readRawString(QString& out) {
  quint64 units;
  // Halving the bytes left, instead of doubling `units`, keeps a huge count from overflowing past
  // the check. It also bounds the allocation below.
  if (!readVarint(units) || units > quint64(data_.size() - pos_) / 2) return false;
  out = QString(qsizetype(units), Qt::Uninitialized);
  qFromLittleEndian<quint16>(data_.data() + pos_, qsizetype(units), out.data());
  pos_ += qsizetype(units) * 2;
  return true;
}

bool ArchiveReader::readReferenceOffset(qsizetype& offset, quint8 tag) {
  // The reference's own tag, which the caller has just stepped over; it is the limit an earlier
  // offset must stay below.
  const qsizetype at = pos_ - 1;
  quint64 raw;
  // Only a value written before this reference: never a reference, never a forward offset.
  if (!readVarint(raw) || raw < quint64(ArchiveFormat::kHeaderSize) || raw >= quint64(at) ||
      quint8(data_[qsizetype(raw)]) != tag)
    return false;
  offset = qsizetype(raw);
  return true;
}

// A text met for the first time is read by jumping back to it, and then kept by offset, so later
// references to it need no second decoding. readRaw decides which kind of text is made.
template <class Text>
bool ArchiveReader::readTextReference(Text& out, QHash<qsizetype, Text>& known, bool (ArchiveReader::*readRaw)(Text&)) {
  qsizetype offset;
  if (!readReferenceOffset(offset, ArchiveFormat::kString)) return false;
  const auto found = known.constFind(offset);
  if (found != known.constEnd()) {
    out = found.value();
    return true;
  }
  const qsizetype resume = pos_;
  // Past the kString tag, since readRaw starts at the length.
  pos_ = offset + 1;
  const bool read = (this->*readRaw)(out);
  // Reading goes on after the reference, not after the text it names.
  pos_ = resume;
  if (read) known.insert(offset, out);
  return read;
}

template <class Text>
ArchiveRead ArchiveReader::readTextOrReference(Text& out, QHash<qsizetype, Text>& known,
                                               bool (ArchiveReader::*readRaw)(Text&)) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  // The tag is only peeked at so far: skipMismatch() needs it still unread to know what to step
  // over.
  if (tag != ArchiveFormat::kString && tag != ArchiveFormat::kTextReference) return skipMismatch();
  ++pos_;
  const bool read = tag == ArchiveFormat::kString ? (this->*readRaw)(out) : readTextReference(out, known, readRaw);
  return read ? ArchiveRead::Done : damaged();
}

bool ArchiveReader::readRawCompactText(CompactText& out) {
  quint64 units;
  if (!readVarint(units) || units > quint64(data_.size() - pos_) / 2) return false;
  const qsizetype count = qsizetype(units);
  const char* at = data_.data() + pos_;
  // Moved before the letters are copied, so both ways out leave the cursor after the text; `at`
  // keeps its start.
  pos_ += count * 2;
  // Most are addresses of ASCII letters: their low bytes go straight into the pool.
  if (isAsciiUtf16le(at, count)) {
    if (char* room = compactTexts_.reserve(count, out)) narrowUtf16le(at, count, room);
    return true;
  }
  QString text(count, Qt::Uninitialized);
  qFromLittleEndian<quint16>(at, count, text.data());
  out = compactTexts_.add(text);
  return true;
}

// Elements that are not texts are dropped, so the list can be shorter than its count. `out` is set
// only at the end and stays untouched when damage is met half-way.
ArchiveRead ArchiveReader::readTextListBody(QStringList& out) {
  qsizetype count;
  const ArchiveRead begun = beginList(count);
  if (begun != ArchiveRead::Done) return begun;
  QStringList list;
  list.reserve(count);
  for (qsizetype i = 0; i < count; ++i) {
    QString text;
    const ArchiveRead result = readText(text);
    if (result == ArchiveRead::Damaged) return result;
    if (result == ArchiveRead::Done) list.append(std::move(text));
  }
  endContainer();
  out = std::move(list);
  return ArchiveRead::Done;
}

ArchiveRead ArchiveReader::readTextList(QStringList& out) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  if (tag != ArchiveFormat::kTextReference) return readTextListBody(out);
  ++pos_;
  qsizetype offset;
  if (!readReferenceOffset(offset, ArchiveFormat::kList)) return damaged();
  const auto known = referencedTextLists_.constFind(offset);
  if (known != referencedTextLists_.constEnd()) {
    out = known.value();
    return ArchiveRead::Done;
  }
  const qsizetype resume = pos_;
  // On the kList tag itself, unlike readTextReference(), because beginList() reads that tag.
  pos_ = offset;
  const ArchiveRead read = readTextListBody(out);
  if (read != ArchiveRead::Done) return damaged();
  pos_ = resume;
  referencedTextLists_.insert(offset, out);
  return ArchiveRead::Done;
}

// Counts the level even when it refuses it: level 200 passes, 201 fails. A successful reader pairs
// this with endContainer(); a failing one need not, as damage ends the reading.
bool ArchiveReader::enter() { return ++depth_ <= ArchiveFormat::kMaxDepth; }

// Steps over a well-formed value of the wrong kind, so one changed field costs only itself. A tag
// that skipValue() does not know is damage, since its length cannot be told.
ArchiveRead ArchiveReader::skipMismatch() { return skipValue() ? ArchiveRead::Skipped : damaged(); }

ArchiveRead ArchiveReader::readInteger(qint64& out) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  switch (tag) {
    case ArchiveFormat::kInt:
      ++pos_;
      return readSignedVarint(out) ? ArchiveRead::Done : damaged();
    case ArchiveFormat::kFalse:
    case ArchiveFormat::kTrue:
      ++pos_;
      out = tag == ArchiveFormat::kTrue ? 1 : 0;
      return ArchiveRead::Done;
    case ArchiveFormat::kDouble: {
      ++pos_;
      double d;
      if (!readRawDouble(d)) return damaged();
      // The eight bytes are already consumed, so an infinity or NaN can be passed over without
      // losing the place.
      if (!std::isfinite(d)) return ArchiveRead::Skipped;
      // Converting a real outside the qint64 range is undefined in C++, so the ends are clamped a
      // little inside it: 9.21e18 gives the largest qint64. Others lose their fraction, 2.9 giving
      // 2 and -2.9 giving -2.
      out = d >= 9.2e18 ? std::numeric_limits<qint64>::max()
            : d <= -9.2e18 ? std::numeric_limits<qint64>::min() : qint64(d);
      return ArchiveRead::Done;
    }
    default:
      return skipMismatch();
  }
}

ArchiveRead ArchiveReader::readBoolean(bool& out) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  if (tag == ArchiveFormat::kTrue || tag == ArchiveFormat::kFalse) {
    ++pos_;
    out = tag == ArchiveFormat::kTrue;
    return ArchiveRead::Done;
  }
  if (tag == ArchiveFormat::kInt) {
    qint64 value;
    // The cursor is still on the tag, which readInteger() takes itself. Any number but 0 is true;
    // a real is not accepted here and is skipped.
    const ArchiveRead result = readInteger(value);
    if (result == ArchiveRead::Done) out = value != 0;
    return result;
  }
  return skipMismatch();
}

ArchiveRead ArchiveReader::readReal(double& out) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  if (tag == ArchiveFormat::kDouble) {
    ++pos_;
    return readRawDouble(out) ? ArchiveRead::Done : damaged();
  }
  if (tag == ArchiveFormat::kInt) {
    qint64 value;
    const ArchiveRead result = readInteger(value);
    // Whole numbers beyond 2^53 may be rounded, as a double cannot hold them all.
    if (result == ArchiveRead::Done) out = double(value);
    return result;
  }
  return skipMismatch();
}

ArchiveRead ArchiveReader::readText(QString& out) {
  return readTextOrReference(out, referencedTexts_, &ArchiveReader::readRawString);
}

ArchiveRead ArchiveReader::readCompactText(CompactText& out) {
  return readTextOrReference(out, referencedCompactTexts_, &ArchiveReader::readRawCompactText);
}

// Rebuilds a JSON value by recursion, whose depth beginList() and beginMap() limit. Objects of
// declared classes have no JSON form and are skipped, while a null is a value of its own and stays
// in its list.
ArchiveRead ArchiveReader::readJson(QJsonValue& out) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  switch (tag) {
    case ArchiveFormat::kNull:
      ++pos_;
      out = QJsonValue(QJsonValue::Null);
      return ArchiveRead::Done;
    case ArchiveFormat::kFalse:
    case ArchiveFormat::kTrue:
      ++pos_;
      out = QJsonValue(tag == ArchiveFormat::kTrue);
      return ArchiveRead::Done;
    case ArchiveFormat::kInt: {
      qint64 value;
      const ArchiveRead result = readInteger(value);
      if (result == ArchiveRead::Done) out = QJsonValue(value);
      return result;
    }
    case ArchiveFormat::kDouble: {
      double value;
      const ArchiveRead result = readReal(value);
      if (result == ArchiveRead::Done) out = QJsonValue(value);
      return result;
    }
    case ArchiveFormat::kString:
    case ArchiveFormat::kTextReference: {
      QString value;
      const ArchiveRead result = readText(value);
      if (result == ArchiveRead::Done) out = QJsonValue(value);
      return result;
    }
    case ArchiveFormat::kList: {
      qsizetype count;
      if (beginList(count) != ArchiveRead::Done) return damaged();
      QJsonArray array;
      for (qsizetype i = 0; i < count; ++i) {
        QJsonValue element;
        const ArchiveRead result = readJson(element);
        if (result == ArchiveRead::Damaged) return result;
        if (result == ArchiveRead::Done) array.append(element);
      }
      endContainer();
      out = array;
      return ArchiveRead::Done;
    }
    case ArchiveFormat::kMap: {
      qsizetype count;
      if (beginMap(count) != ArchiveRead::Done) return damaged();
      QJsonObject object;
      for (qsizetype i = 0; i < count; ++i) {
        QString key;
        QJsonValue value;
        const ArchiveRead keyResult = readText(key);
        if (keyResult == ArchiveRead::Damaged) return keyResult;
        // Read even when the key was no text: the pair's value must be consumed before the next
        // key. The pair is kept only when both halves are usable, and a repeated key keeps its
        // last value.
        const ArchiveRead valueResult = readJson(value);
        if (valueResult == ArchiveRead::Damaged) return valueResult;
        if (keyResult == ArchiveRead::Done && valueResult == ArchiveRead::Done) object.insert(key, value);
      }
      endContainer();
      out = object;
      return ArchiveRead::Done;
    }
    default:
      return skipMismatch();
  }
}

// After Done the caller must consume exactly `count` values and then call endContainer(). After
// Skipped the whole value is already passed and no level is open.
ArchiveRead ArchiveReader::beginList(qsizetype& count) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  if (tag != ArchiveFormat::kList) return skipMismatch();
  ++pos_;
  return readCount(count) && enter() ? ArchiveRead::Done : damaged();
}

ArchiveRead ArchiveReader::beginMap(qsizetype& count) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  if (tag != ArchiveFormat::kMap) return skipMismatch();
  ++pos_;
  // A pair takes at least two bytes.
  return readCount(count) && count <= (data_.size() - pos_) / 2 && enter() ? ArchiveRead::Done : damaged();
}

// Turns the stored field names into this program's fields once, so the objects of the class need
// no lookup by name. A field now unknown or not archived becomes a null entry, which keeps its
// place in the order and has its value skipped.
ArchiveRead ArchiveReader::readClassDefinition() {
  // A name that is not a text is skipped as a value, and that value may hold a class definition of
  // its own: this nesting counts towards the depth like a container's.
  if (!enter()) return damaged();
  QString name;
  qsizetype fieldCount;
  if (readText(name) != ArchiveRead::Done || !readCount(fieldCount)) return damaged();
  endContainer();
  ClassEntry entry;
  entry.classInfo = ClassInfo::classNamed(name);
  entry.fields.reserve(size_t(fieldCount));
  for (qsizetype i = 0; i < fieldCount; ++i) {
    QString fieldName;
    if (readText(fieldName) != ArchiveRead::Done) return damaged();
    const FieldInfo* field = entry.classInfo ? entry.classInfo->fieldNamed(fieldName) : nullptr;
    entry.fields.push_back(field && field->isArchived() ? field : nullptr);
  }
  // Added even when the class is unknown, because kObject counts definitions: leaving one out
  // would shift each later index.
  classes_.push_back(std::move(entry));
  return ArchiveRead::Done;
}

// Reads the values in the order of the archive's definition, not of the present class, so fields
// may have been added, removed or reordered since.
ArchiveRead ArchiveReader::readObjectBody(const ClassEntry& entry, std::shared_ptr<DeclaredObject>& out) {
  if (!enter()) return damaged();
  std::shared_ptr<DeclaredObject> object = entry.classInfo ? entry.classInfo->create() : nullptr;
  // The number is taken before the fields are read: an object inside the first field of object 0
  // is object 1. An unknown class takes a number too, with a null object.
  const size_t index = objects_.size();
  objects_.push_back(object);
  objectComplete_.push_back(false);
  for (const FieldInfo* field : entry.fields) {
    if (field && object) {
      // Skipped is no failure here: the field keeps its initial value and the next one is read.
      if (field->read(*this, *object) == ArchiveRead::Damaged) return damaged();
    } else if (!skipValue()) {
      return damaged();
    }
  }
  endContainer();
  // `index` is needed because nested objects have been added behind this one by now.
  objectComplete_[index] = true;
  if (!object) return ArchiveRead::Skipped;
  out = std::move(object);
  return ArchiveRead::Done;
}

ArchiveRead ArchiveReader::readObject(std::shared_ptr<DeclaredObject>& out) {
  quint8 tag;
  if (!peekTag(tag)) return damaged();
  switch (tag) {
    case ArchiveFormat::kClassDefinition: {
      ++pos_;
      if (readClassDefinition() != ArchiveRead::Done) return damaged();
      return readObjectBody(classes_.back(), out);
    }
    case ArchiveFormat::kObject: {
      ++pos_;
      quint64 index;
      if (!readVarint(index) || index >= classes_.size()) return damaged();
      return readObjectBody(classes_[size_t(index)], out);
    }
    case ArchiveFormat::kReference: {
      ++pos_;
      quint64 index;
      if (!readVarint(index) || index >= objects_.size()) return damaged();
      // A null is an object of an unknown class. An unfinished one encloses this reference;
      // handing it out would let an object own itself through its fields and never be freed.
      if (!objects_[size_t(index)] || !objectComplete_[size_t(index)]) return ArchiveRead::Skipped;
      // Shares the object read earlier and makes no copy, so two fields that held one object hold
      // one again.
      out = objects_[size_t(index)];
      return ArchiveRead::Done;
    }
    default:
      return skipMismatch();
  }
}

// Steps over one value of whatever kind, nested ones included. False means damage, but the reader
// is not always marked as such here; the caller does that by calling damaged().
bool ArchiveReader::skipValue() {
  quint8 tag;
  if (!readTag(tag)) return false;
  switch (tag) {
    case ArchiveFormat::kNull:
    case ArchiveFormat::kFalse:
    case ArchiveFormat::kTrue:
      return true;
    case ArchiveFormat::kInt: {
      quint64 ignored;
      return readVarint(ignored);
    }
    case ArchiveFormat::kDouble: {
      double ignored;
      return readRawDouble(ignored);
    }
    case ArchiveFormat::kString: {
      quint64 units;
      if (!readVarint(units) || units > quint64(data_.size() - pos_) / 2) return false;
      pos_ += qsizetype(units) * 2;
      return true;
    }
    // Nothing is followed: the offset need only name an earlier text or list. The failed first try
    // has moved the cursor, so it is put back for the second.
    case ArchiveFormat::kTextReference: {
      qsizetype offset;
      const qsizetype at = pos_;
      if (readReferenceOffset(offset, ArchiveFormat::kString)) return true;
      pos_ = at;
      return readReferenceOffset(offset, ArchiveFormat::kList);
    }
    case ArchiveFormat::kList:
    case ArchiveFormat::kMap: {
      qsizetype count;
      if (!readCount(count) || !enter()) return false;
      // A map's keys and values lie alternately, so 3 pairs are 6 values to skip.
      const qsizetype values = tag == ArchiveFormat::kMap ? count * 2 : count;
      for (qsizetype i = 0; i < values; ++i) {
        if (!skipValue()) return false;
      }
      endContainer();
      return true;
    }
    case ArchiveFormat::kClassDefinition:
    case ArchiveFormat::kObject: {
      // Back onto the tag, which readObject() reads itself. The object is truly read, not just
      // passed over: its class definitions and objects must get their numbers, and a later
      // reference may still name it.
      --pos_;
      std::shared_ptr<DeclaredObject> ignored;
      return readObject(ignored) != ArchiveRead::Damaged;
    }
    case ArchiveFormat::kReference: {
      quint64 index;
      // A reference creates no object, so checking its index is enough.
      return readVarint(index) && index < objects_.size();
    }
    default:
      return false;
  }
}
