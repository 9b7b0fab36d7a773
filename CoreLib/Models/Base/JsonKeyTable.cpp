/*
 * Maps the UTF-8 bytes of a JSON key to an entry through an open-addressing hash table. The
 * constructor calls find() for each field while the table is still being built, so a new entry
 * must be in slots_ before the next field comes.
 */
#include "CoreLib/Models/Base/JsonKeyTable.h"

#include <cstring>

#include "CoreLib/Models/Base/FieldInfo.h"

JsonKeyTable::JsonKeyTable(const std::vector<const FieldInfo*>& jsonFields) {
  for (const FieldInfo* field : jsonFields) {
    const QByteArray key = field->jsonKey().toUtf8();
    const int known = find(key);
    if (known >= 0) {
      entries_[size_t(known)].fields.push_back(field);
      continue;
    }
    entries_.push_back({key, {field}});
    // Grown and filled again whenever the entries pass half the slots.
    if (entries_.size() * 2 > slots_.size()) {
      // A new mask gives keys other slots, so all entries are placed again, the new one included.
      // The ninth entry makes 18 > 16 and brings 32 slots.
      slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
      mask_ = quint32(slots_.size() - 1);
      for (size_t i = 0; i < entries_.size(); ++i) {
        quint32 slot = hash(entries_[i].key) & mask_;
        while (slots_[slot]) slot = (slot + 1) & mask_;
        slots_[slot] = int(i) + 1;
      }
    } else {
      quint32 slot = hash(key) & mask_;
      while (slots_[slot]) slot = (slot + 1) & mask_;
      slots_[slot] = int(entries_.size());
    }
  }
}

quint32 JsonKeyTable::hash(QByteArrayView key) {
  // FNV-1a: keys are a few letters, this is a handful of instructions each.
  quint32 h = 2166136261u;
  for (const char c : key) h = (h ^ quint8(c)) * 16777619u;
  return h;
}

int JsonKeyTable::find(QByteArrayView key) const {
  if (slots_.empty()) return -1;
  // Ends at an empty slot at the latest, since at least half the slots stay empty.
  for (quint32 slot = hash(key) & mask_;; slot = (slot + 1) & mask_) {
    const int at = slots_[slot];
    if (!at) return -1;
    const QByteArray& candidate = entries_[size_t(at - 1)].key;
    if (candidate.size() == key.size() && std::memcmp(candidate.constData(), key.data(), size_t(key.size())) == 0) return at - 1;
  }
}
