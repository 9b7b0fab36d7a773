#pragma once

#include <QString>
#include <QStringView>

#include <memory>

// A text a model keeps as UTF-8 and hands out as a QString. A picture address of ASCII letters takes
// half the memory of a QString this way (one byte a letter instead of two), which counts where a
// cached list holds tens of thousands of them: nine a post. Texts read from an archive share blocks
// of their reader's CompactTextPool instead of taking an allocation each. A null text stays null, an
// empty one empty.
class CompactText {
 public:
  CompactText() = default;
  CompactText(const QString& text);  // NOLINT: a text in

  QString toString() const { return bytes_ ? QString::fromUtf8(bytes_.get(), size_) : QString(); }
  bool isNull() const { return !bytes_; }
  bool isEmpty() const { return size_ == 0; }

  // Whether a text is all ASCII letters, whose Latin-1 bytes are their UTF-8 bytes.
  static bool isAscii(QStringView text);

 private:
  friend class CompactTextPool;
  CompactText(std::shared_ptr<const char> bytes, qsizetype size) : bytes_(std::move(bytes)), size_(size) {}

  // Exactly the text's bytes, in an allocation of its own or within a block of a pool; null for a
  // null text.
  std::shared_ptr<const char> bytes_;
  qsizetype size_ = 0;
};
