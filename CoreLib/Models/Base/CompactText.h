#pragma once

#include <QByteArray>
#include <QString>

// A text a model keeps as UTF-8 and hands out as a QString. A picture address of ASCII letters takes
// half the memory of a QString this way (16 bytes of header and one byte a letter instead of two),
// which counts where a cached list holds tens of thousands of them: nine a post. A null text stays
// null, an empty one empty.
class CompactText {
 public:
  CompactText() = default;
  CompactText(const QString& text) : utf8_(text.isNull() ? QByteArray() : utf8Of(text)) {}  // NOLINT: a text in

  QString toString() const { return utf8_.isNull() ? QString() : QString::fromUtf8(utf8_); }
  bool isNull() const { return utf8_.isNull(); }
  bool isEmpty() const { return utf8_.isEmpty(); }

 private:
  // Exactly the text's bytes: UTF-8 conversion keeps room for three bytes a letter, the worst case,
  // so a text of ASCII letters (an address), whose Latin-1 bytes are its UTF-8 bytes, is narrowed
  // instead, and any other is copied to its size. An empty text's bytes are empty but not null.
  static QByteArray utf8Of(const QString& text) {
    if (text.isEmpty()) return QByteArray("");
    if (isAscii(text)) return text.toLatin1();
    const QByteArray converted = text.toUtf8();
    return QByteArray(converted.constData(), converted.size());
  }
  static bool isAscii(const QString& text) {
    for (const QChar letter : text)
      if (letter.unicode() >= 0x80) return false;
    return true;
  }

  QByteArray utf8_;
};
