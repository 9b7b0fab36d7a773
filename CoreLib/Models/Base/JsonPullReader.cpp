/*
 * Walks JSON text with one cursor, at_, and hands out keys and values as they are met, without
 * building a document. Containers are driven by beginObject() or beginArray() and then
 * atNextEntry(), which handles commas and closers through the single flag first_ and the counter
 * depth_. Each value read ends in afterValue(), so the next entry must start with a comma. A fault
 * goes through fail(), which moves the cursor to the end and so stops the loops that are still
 * running. Keys and shared texts are views into the input, so its bytes must outlive the reader.
 */
#include "CoreLib/Models/Base/JsonPullReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>
#include <cstring>

#include "CoreLib/Models/Base/CompactText.h"
#include "CoreLib/Models/Base/CompactTextPool.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four digits must have been checked before, as scanString() does: the -1 of a bad digit would
// set all the bits. "00e9" gives 0, 0, 0xe and then 0xe9.
char16_t hexUnit(const char* digits) {
  char16_t unit = 0;
  for (int i = 0; i < 4; ++i) unit = char16_t(unit << 4 | hexValue(digits[i]));
  return unit;
}

// The escapes the document reader and strict JSON read alike; it takes any other letter as itself,
// which strict JSON refuses, so those are left to it.
char16_t simpleEscape(char c) {
  switch (c) {
    case '"': return u'"';
    case '\\': return u'\\';
    case '/': return u'/';
    case 'b': return 0x8;
    case 'f': return 0xc;
    case 'n': return 0xa;
    case 'r': return 0xd;
    case 't': return 0x9;
    // 0xffff marks a letter that is not accepted; scanString() turns it into a failure.
    default: return 0xffff;
  }
}

}  // namespace

JsonPullReader::JsonPullReader(QByteArrayView text) : at_(text.data()), end_(text.data() + text.size()) {
  if (text.size() > 3 && std::memcmp(at_, "\xEF\xBB\xBF", 3) == 0) at_ += 3;
}

void JsonPullReader::fail() {
  failed_ = true;
  // With nothing left to read, peek() answers Invalid and expect() fails again, so callers need
  // not test failed() after each step.
  at_ = end_;
}

bool JsonPullReader::atEnd() {
  skipBlanks();
  // The flag is tested too, because a failure also leaves the cursor at the end.
  return !failed_ && at_ == end_;
}

void JsonPullReader::skipBlanks() {
  while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
}

bool JsonPullReader::expect(char c) {
  skipBlanks();
  if (at_ < end_ && *at_ == c) {
    ++at_;
    return true;
  }
  fail();
  return false;
}

JsonPullReader::Kind JsonPullReader::peek() {
  skipBlanks();
  if (at_ >= end_) return Kind::Invalid;
  switch (*at_) {
    case '{': return Kind::Object;
    case '[': return Kind::Array;
    case '"': return Kind::String;
    case 't':
    case 'f': return Kind::Boolean;
    case 'n': return Kind::Null;
    default: return *at_ == '-' || isDigit(*at_) ? Kind::Number : Kind::Invalid;
  }
}

bool JsonPullReader::beginObject() {
  if (!expect('{')) return false;
  // The 64th level is still accepted, the 65th fails. This also bounds the recursion of
  // skipValue().
  if (++depth_ > kDepthLimit) {
    fail();
    return false;
  }
  first_ = true;
  return true;
}

bool JsonPullReader::atNextEntry(char closer) {
  if (failed_) return false;
  skipBlanks();
  if (at_ >= end_) {
    fail();
    return false;
  }
  if (*at_ == closer) {
    ++at_;
    --depth_;
    // The closed container was itself a value of the one around it, so the flag is cleared for
    // that outer level. In [[],1] the comma after the inner array is then required.
    afterValue();
    return false;
  }
  // A closer right after a comma is not noticed here but by the read that follows: in [1,] the
  // next value is Invalid, in {"a":1,} the next key has no opening quote.
  if (!first_ && !expect(',')) return false;
  first_ = false;
  return true;
}

bool JsonPullReader::nextKey(QByteArrayView& key) {
  if (!atNextEntry('}')) return false;
  const char* begin;
  const char* end;
  if (!scanStringValue(begin, end, keyHasEscapes_)) return false;
  if (!expect(':')) return false;
  key = QByteArrayView(begin, end - begin);
  // Called before the value is read. peek() only skips blanks, so the value is still there for the
  // caller. Keys met inside skipValue() are reported as well when their depth matches.
  if (depth_ == watchedDepth_) watch_(key, peek());
  return true;
}

bool JsonPullReader::beginArray() {
  if (!expect('[')) return false;
  if (++depth_ > kDepthLimit) {
    fail();
    return false;
  }
  first_ = true;
  return true;
}

bool JsonPullReader::nextElement() { return atNextEntry(']'); }

bool JsonPullReader::scanString(const char*& begin, const char*& end, bool& hasEscapes) {
  // The cursor must be on the opening quote. at_ moves only once the closing quote is found, to
  // the byte after it.
  const char* p = at_ + 1;
  begin = p;
  hasEscapes = false;
  for (;;) {
    // Most bytes are plain: look for the two that matter.
    while (p < end_ && *p != '"' && *p != '\\') ++p;
    if (p >= end_) break;
    if (*p == '"') {
      end = p;
      at_ = p + 1;
      return true;
    }
    hasEscapes = true;
    if (end_ - p < 2) break;
    if (p[1] == 'u') {
      // The whole escape, a backslash, a u and four hex digits, must lie within the text, which is
      // what lets decodeEscaped() read it without checks.
      if (end_ - p < 6 || hexValue(p[2]) < 0 || hexValue(p[3]) < 0 || hexValue(p[4]) < 0 || hexValue(p[5]) < 0) break;
      p += 6;
    } else if (simpleEscape(p[1]) != 0xffff) {
      p += 2;
    } else {
      break;
    }
  }
  fail();
  return false;
}

// Relies on scanString() having accepted these bytes. Plain runs are converted in one piece
// between escapes: a\nb appends "a", the line feed, then "b". A backslash byte never occurs inside
// a multi-byte UTF-8 character, so no run is cut within one.
QString JsonPullReader::decodeEscaped(const char* begin, const char* end) {
  QString text;
  text.reserve(end - begin);
  const char* plain = begin;
  for (const char* p = begin; p < end;) {
    if (*p != '\\') {
      ++p;
      continue;
    }
    if (p > plain) text.append(QString::fromUtf8(plain, p - plain));
    // A \u escape is one UTF-16 unit: a pair of them makes one character, one alone stays as it is.
    if (p[1] == 'u') {
      text.append(QChar(hexUnit(p + 2)));
      p += 6;
    } else {
      text.append(QChar(simpleEscape(p[1])));
      p += 2;
    }
    plain = p;
  }
  if (end > plain) text.append(QString::fromUtf8(plain, end - plain));
  return text;
}

bool JsonPullReader::scanStringValue(const char*& begin, const char*& end, bool& hasEscapes) {
  skipBlanks();
  if (failed_ || at_ >= end_ || *at_ != '"') {
    fail();
    return false;
  }
  return scanString(begin, end, hasEscapes);
}

bool JsonPullReader::readString(QString& out) {
  const char* begin;
  const char* end;
  bool hasEscapes;
  if (!scanStringValue(begin, end, hasEscapes)) return false;
  const QByteArrayView bytes(begin, end - begin);
  // The lookup is by raw bytes, so only texts without escapes take part, where the bytes are the
  // text itself.
  const bool shared = !hasEscapes && bytes.size() <= kSharedTextBytes;
  if (const auto seen = shared ? sharedTexts_.constFind(bytes) : sharedTexts_.cend(); seen != sharedTexts_.cend()) {
    out = *seen;
  } else {
    out = hasEscapes ? decodeEscaped(begin, end) : QString::fromUtf8(bytes);
    // Both make room for a unit a byte; a text with letters beyond ASCII (three bytes a Chinese
    // letter) or escapes needs less, and a post's texts live as long as its list: give the rest back.
    if (out.capacity() > out.size()) out.squeeze();
    // Stored after the squeeze, so that later readers share the trimmed copy; squeezing a string
    // already shared would detach it. The key is a view into the input, not a copy.
    if (shared) sharedTexts_.insert(bytes, out);
  }
  afterValue();
  return true;
}

bool JsonPullReader::readCompactText(CompactText& out) {
  const char* begin;
  const char* end;
  bool hasEscapes;
  if (!scanStringValue(begin, end, hasEscapes)) return false;
  // These texts do not go through sharedTexts_, whatever their length.
  out = hasEscapes ? CompactText(decodeEscaped(begin, end)) : CompactTextPool::aloneUtf8(QByteArrayView(begin, end - begin));
  afterValue();
  return true;
}

// Does not skip blanks itself: callers come through peek(), which has left the cursor on the first
// character.
bool JsonPullReader::readNumber(QJsonValue& out) {
  const char* p = at_;
  if (p < end_ && *p == '-') ++p;
  if (p >= end_ || !isDigit(*p)) return fail(), false;
  // Tells a true zero from digits that are too small for a double: 0.00 leaves it false and reads
  // as 0, while 1e-400 sets it and fails.
  bool nonZeroDigit = false;
  // A leading zero stands alone. In [01] the number ends after the 0, and the 1 then fails where a
  // comma or closer is expected.
  if (*p == '0') {
    ++p;
  } else {
    while (p < end_ && isDigit(*p)) ++p;
    nonZeroDigit = true;
  }
  // The document reader keeps a number whose fraction is all zeros as an integer, as it does a
  // number that is an integer once read as a double.
  bool wholeDigits = true;
  bool hasFraction = false;
  if (p < end_ && *p == '.') {
    ++p;
    hasFraction = true;
    if (p >= end_ || !isDigit(*p)) return fail(), false;
    for (; p < end_ && isDigit(*p); ++p) {
      if (*p != '0') wholeDigits = false, nonZeroDigit = true;
    }
  }
  if (p < end_ && (*p == 'e' || *p == 'E')) {
    wholeDigits = false;
    ++p;
    if (p < end_ && (*p == '-' || *p == '+')) ++p;
    if (p >= end_ || !isDigit(*p)) return fail(), false;
    while (p < end_ && isDigit(*p)) ++p;
  }
  // A number must be followed by another byte, as it is inside a container, so a text that is only
  // a number fails.
  if (p >= end_) return fail(), false;
  // Plain digits are read as qint64 first to keep them exact: 9007199254740993 would become
  // 9007199254740992 as a double. Digits beyond 64 bits fall through to the double reading.
  if (wholeDigits && !hasFraction) {
    qint64 n = 0;
    const auto [end, error] = std::from_chars(at_, p, n);
    if (error == std::errc() && end == p) {
      out = QJsonValue(n);
      at_ = p;
      afterValue();
      return true;
    }
  }
  double d = 0;
  const auto [end, error] = std::from_chars(at_, p, d);
  // Overflow, underflow and subnormal numbers are left to the document reader's own rules.
  if (error != std::errc() || end != p || !std::isfinite(d) || (d == 0 && nonZeroDigit) ||
      std::fpclassify(d) == FP_SUBNORMAL) {
    return fail(), false;
  }
  // 1.0 and 1e3 become the integers 1 and 1000. The range is tested before the cast, which is
  // undefined outside it; the upper bound is excluded because 2^63 itself does not fit.
  if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && double(qint64(d)) == d) {
    out = QJsonValue(qint64(d));
  } else {
    out = QJsonValue(d);
  }
  at_ = p;
  afterValue();
  return true;
}

bool JsonPullReader::readLiteral(const char* word, int size) {
  // The length is tested first so that memcmp() stays within the text.
  if (end_ - at_ < size || std::memcmp(at_, word, size_t(size)) != 0) return fail(), false;
  at_ += size;
  afterValue();
  return true;
}

QJsonValue JsonPullReader::readScalar() {
  switch (peek()) {
    case Kind::String: {
      QString text;
      return readString(text) ? QJsonValue(text) : QJsonValue(QJsonValue::Undefined);
    }
    case Kind::Number: {
      QJsonValue number;
      return readNumber(number) ? number : QJsonValue(QJsonValue::Undefined);
    }
    case Kind::Boolean:
      // peek() has seen only the first letter; readLiteral() checks the whole word.
      if (*at_ == 't') return readLiteral("true", 4) ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined);
      return readLiteral("false", 5) ? QJsonValue(false) : QJsonValue(QJsonValue::Undefined);
    case Kind::Null:
      return readLiteral("null", 4) ? QJsonValue(QJsonValue::Null) : QJsonValue(QJsonValue::Undefined);
    case Kind::Object:
    case Kind::Array:
      // The container is consumed so that the caller can go on with the next entry. Undefined
      // therefore does not by itself mean a failure; failed() tells the two apart.
      skipValue();
      return QJsonValue(QJsonValue::Undefined);
    case Kind::Invalid:
      break;
  }
  fail();
  return QJsonValue(QJsonValue::Undefined);
}

QJsonValue JsonPullReader::readValue() {
  const Kind kind = peek();
  if (kind != Kind::Object && kind != Kind::Array) return readScalar();
  // peek() has skipped the blanks, so this is the opening bracket, and skipValue() stops just past
  // the closing one: the bytes between are exactly the container.
  const char* begin = at_;
  skipValue();
  if (failed_) return QJsonValue(QJsonValue::Undefined);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray(begin, at_ - begin), &error);
  if (error.error != QJsonParseError::NoError) {
    fail();
    return QJsonValue(QJsonValue::Undefined);
  }
  return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
}

void JsonPullReader::skipValue() {
  switch (peek()) {
    case Kind::Object: {
      if (!beginObject()) return;
      QByteArrayView key;
      while (nextKey(key)) skipValue();
      return;
    }
    case Kind::Array:
      if (!beginArray()) return;
      while (nextElement()) skipValue();
      return;
    case Kind::String: {
      const char* begin;
      const char* end;
      bool hasEscapes;
      if (scanString(begin, end, hasEscapes)) afterValue();
      return;
    }
    case Kind::Number: {
      QJsonValue number;
      readNumber(number);
      return;
    }
    default:
      // Booleans, nulls and Invalid come here. readScalar() calls back into skipValue() only for
      // containers, which are handled above, so the two cannot call each other endlessly.
      readScalar();
  }
}
