#pragma once

#include <QtGlobal>

// The bytes of the app's archive format, shared by ArchiveWriter and ArchiveReader.
//   archive  := "SFAR" version:u8 value
//   value    := tag payload
//   integers are zigzag LEB128 varints, reals 8 bytes little-endian, texts a varint count of UTF-16
//   units and the units little-endian, lists a count and values, maps a count and key/value pairs.
//   An object is either kClassDefinition (class name, field count, field names) followed by the
//   object's field values in that order, or kObject with the index of a class defined earlier and the
//   values; kReference names an object read earlier by its index (objects count from 0 in the order
//   they start). kTextReference repeats a text, or a list of texts, written earlier: the varint byte
//   offset of that text's kString tag or that list's kList tag (version 2; a version 1 archive has
//   none).
namespace ArchiveFormat {

inline constexpr char kMagic[4] = {'S', 'F', 'A', 'R'};
inline constexpr quint8 kVersion = 2;
// The oldest version still read: version 2 only adds kTextReference.
inline constexpr quint8 kOldestReadVersion = 1;
inline constexpr int kHeaderSize = 5;
// Deeper nesting than this is taken for damage rather than risking the stack.
inline constexpr int kMaxDepth = 200;

enum Tag : quint8 {
  kNull = 0,
  kFalse = 1,
  kTrue = 2,
  kInt = 3,
  kDouble = 4,
  kString = 5,
  kList = 6,
  kMap = 7,
  kClassDefinition = 8,
  kObject = 9,
  kReference = 10,
  kTextReference = 11,
};

}  // namespace ArchiveFormat
