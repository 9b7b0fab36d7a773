#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

class FieldInfo;

// A class's JSON keys as UTF-8 bytes, each with the fields it fills, found by a hash of the key's
// bytes: filling from a pull reader matches each member's key without making a QString of it or
// searching the fields one by one. Built once per class.
class JsonKeyTable {
 public:
  // `jsonFields` in declaration order; fields that read the same key share an entry and keep that order.
  explicit JsonKeyTable(const std::vector<const FieldInfo*>& jsonFields);

  // The entry of the key, or -1.
  int find(QByteArrayView key) const;
  int size() const { return int(entries_.size()); }
  const std::vector<const FieldInfo*>& fieldsAt(int entry) const { return entries_[size_t(entry)].fields; }

 private:
  struct Entry {
    QByteArray key;
    std::vector<const FieldInfo*> fields;
  };
  static quint32 hash(QByteArrayView key);

  std::vector<Entry> entries_;
  // Open addressing: entry index + 1, 0 for an empty slot; a power of two at least twice the entries.
  std::vector<int> slots_;
  quint32 mask_ = 0;
};
