#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <memory>

#include "CoreLib/Models/Base/CompactText.h"

// Makes compact texts whose bytes lie side by side in shared blocks: the texts of a cached list read
// together (ninety thousand picture addresses for ten thousand posts) take one allocation a block
// instead of one each, with its header and the allocator's rounding. A block lives while any of its
// texts does, so a few texts kept from a large list keep a block each: blocks are small.
class CompactTextPool {
 public:
  static constexpr qsizetype kBlockSize = 4096;

  // The text, not null, narrowed (ASCII) or converted to UTF-8.
  CompactText add(QStringView text);
  // The same in an allocation of its own.
  static CompactText alone(QStringView text);
  // A text from its UTF-8 bytes as they are, in an allocation of its own.
  static CompactText aloneUtf8(QByteArrayView utf8);

  // Room for a text of `size` bytes, for the caller to fill before it makes another text; `out` is
  // that text. A text longer than a quarter of a block gets an allocation of its own.
  char* reserve(qsizetype size, CompactText& out);

 private:
  static char* reserveAlone(qsizetype size, CompactText& out);

  std::shared_ptr<char[]> block_;
  qsizetype used_ = kBlockSize;
};
