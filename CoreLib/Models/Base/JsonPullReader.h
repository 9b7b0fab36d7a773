#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QJsonValue>
#include <QString>
#include <functional>

class CompactText;

// Reads JSON text (valid UTF-8, as the engine's unpacking checked it) value by value, so that beans
// fill straight from the bytes without a QJsonDocument and its values in between. It takes strict
// JSON only, read exactly as QJsonDocument reads it; anything else (a syntax error, an escape or a
// number QJsonDocument reads in its own lenient way, nesting deeper than kDepthLimit, or a caller
// that met something it cannot settle, e.g. a repeated key) makes it fail, and after a failure every
// call answers nothing. A caller that sees failed() throws its result away and lets QJsonDocument
// read the text: the document reader alone decides what an unusual answer becomes.
//
// Objects: beginObject(), then `while (nextKey(key))` read or skip each member's value; nextKey
// consumes the closing brace. Arrays: beginArray(), then `while (nextElement())` read or skip each
// element. Every value must be read or skipped exactly once.
class JsonPullReader {
 public:
  enum class Kind { Object, Array, String, Number, Boolean, Null, Invalid };
  static constexpr int kDepthLimit = 64;
  // Texts of at most this many bytes are shared (longer ones are rarely repeated).
  static constexpr qsizetype kSharedTextBytes = 64;

  // A leading byte order mark is skipped, as the document reader does.
  explicit JsonPullReader(QByteArrayView text);

  bool failed() const { return failed_; }
  // Gives up on the text.
  void fail();
  // Whether the text ends after the value just read, with blanks only.
  bool atEnd();

  // The kind of the next value; Invalid after a failure or where no value can start.
  Kind peek();

  bool beginObject();
  // The next member's key as its UTF-8 bytes, escapes left in (keyHasEscapes() says so), with the
  // colon consumed; false at the end of the object or after a failure.
  bool nextKey(QByteArrayView& key);
  bool keyHasEscapes() const { return keyHasEscapes_; }
  bool beginArray();
  bool nextElement();

  // Tells `watch` each member's key and the kind of its value, as it is met, for the objects at that
  // depth (1: the outermost object).
  void watchMembersAt(int depth, std::function<void(QByteArrayView key, Kind kind)> watch) {
    watchedDepth_ = depth;
    watch_ = std::move(watch);
  }

  // The next value, a string.
  bool readString(QString& out);
  // The next value, a string, as a compact text from its bytes.
  bool readCompactText(CompactText& out);
  // The next value as QJsonDocument would hold it: numbers, booleans, null and strings directly,
  // objects and arrays through QJsonDocument from their bytes (rare in beans: "any value" fields).
  QJsonValue readValue();
  // A number, boolean, null or string; an object or array is skipped and reads as undefined.
  QJsonValue readScalar();
  void skipValue();

 private:
  void skipBlanks();
  bool expect(char c);
  // Before a container's next entry: past its comma, or false at its `closer` (consumed) or a fault.
  bool atNextEntry(char closer);
  // Scans the string at the cursor (on its opening quote); `begin`/`end` delimit its bytes.
  bool scanString(const char*& begin, const char*& end, bool& hasEscapes);
  // A string value at the cursor, blanks before it skipped; a fault when something else stands there.
  bool scanStringValue(const char*& begin, const char*& end, bool& hasEscapes);
  bool readNumber(QJsonValue& out);
  bool readLiteral(const char* word, int size);
  QString decodeEscaped(const char* begin, const char* end);
  void afterValue() { first_ = false; }

  const char* at_;
  const char* end_;
  int depth_ = 0;
  bool first_ = false;
  bool failed_ = false;
  bool keyHasEscapes_ = false;
  int watchedDepth_ = -1;
  std::function<void(QByteArrayView, Kind)> watch_;
  // The short texts read so far by their bytes in the text: a page repeats its topic, source and
  // publisher in every post, and its posts live as long as their list, so equal texts share a copy.
  QHash<QByteArrayView, QString> sharedTexts_;
};
