#include "CoreLib/Models/Base/CompactTextPool.h"

#include <QByteArray>

#include <cstring>

namespace {
// The bytes of every empty text: not null, owned by nobody (made on first use, so that a text made
// while statics are set up finds them).
const std::shared_ptr<const char>& noBytes() {
  static const std::shared_ptr<const char> none(std::shared_ptr<const char>(), "");
  return none;
}

// Exactly the text's bytes, in the room `reserve` gives: UTF-8 conversion keeps room for three bytes a
// letter, the worst case, so a text of ASCII letters is narrowed instead and any other copied.
template <class Reserve>
CompactText compact(QStringView text, Reserve reserve) {
  CompactText out;
  if (CompactText::isAscii(text)) {
    if (char* room = reserve(text.size(), out))
      for (qsizetype i = 0; i < text.size(); ++i) room[i] = char(text[i].unicode());
    return out;
  }
  const QByteArray utf8 = text.toUtf8();
  if (char* room = reserve(utf8.size(), out)) std::memcpy(room, utf8.constData(), size_t(utf8.size()));
  return out;
}
}  // namespace

CompactText CompactTextPool::add(QStringView text) {
  return compact(text, [this](qsizetype size, CompactText& out) { return reserve(size, out); });
}

CompactText CompactTextPool::alone(QStringView text) { return compact(text, &CompactTextPool::reserveAlone); }

CompactText CompactTextPool::aloneUtf8(QByteArrayView utf8) {
  CompactText out;
  if (char* room = reserveAlone(utf8.size(), out)) std::memcpy(room, utf8.data(), size_t(utf8.size()));
  return out;
}

char* CompactTextPool::reserveAlone(qsizetype size, CompactText& out) {
  if (size == 0) {
    out = CompactText(noBytes(), 0);
    return nullptr;
  }
  auto bytes = std::make_shared_for_overwrite<char[]>(size_t(size));
  char* room = bytes.get();
  out = CompactText(std::shared_ptr<const char>(std::move(bytes), room), size);
  return room;
}

char* CompactTextPool::reserve(qsizetype size, CompactText& out) {
  if (size == 0 || size > kBlockSize / 4) return reserveAlone(size, out);
  if (kBlockSize - used_ < size) {
    block_ = std::make_shared_for_overwrite<char[]>(size_t(kBlockSize));
    used_ = 0;
  }
  char* room = block_.get() + used_;
  used_ += size;
  out = CompactText(std::shared_ptr<const char>(block_, room), size);
  return room;
}
