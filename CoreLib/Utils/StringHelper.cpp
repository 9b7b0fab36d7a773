/*
 * Small stateless text functions that bring odd input to a defined result, such as a clamped
 * range, -1, false or a numeric limit, instead of failing.
 */
#include "CoreLib/Utils/StringHelper.h"

#include <limits>

namespace Helper {

QString substringFrom(const QString& text, int from, int to) {
  const int start = qBound(0, from, int(text.size()));
  // The end is never before the start, so a reversed range is empty: "abcdef" from 4 to 2 gives
  // start 4, end 4. From -2 to 3 gives "abc".
  const int end = qBound(start, to, int(text.size()));
  return text.mid(start, end - start);
}

int indexOf(const QString& text, const QString& needle, int from) {
  if (needle.isEmpty() || from < 0 || from > text.size()) return -1;
  const qsizetype at = text.indexOf(needle, from, Qt::CaseSensitive);
  // Returning the position after the match lets a caller pass it back as `from`: for "bc" in
  // "abcabc" the results are 3, then 6, then -1.
  return at < 0 ? -1 : int(at + needle.size());
}

QString trim(const QString& text) { return text.trimmed(); }

QString trimSpaceAndEnter(const QString& text) { return trim(text); }

bool startsWith(const QString& text, const QString& prefix) {
  if (prefix.size() > text.size()) return false;
  return text.startsWith(prefix, Qt::CaseSensitive);
}

bool containsString(const QString& text, const QString& other) {
  // An empty string is never found (QString::contains would answer true).
  if (other.isEmpty()) return false;
  return text.toLower().contains(other.toLower(), Qt::CaseSensitive);
}

qint64 longLongValue(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i).isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) negative = text.at(i++) == u'-';
  quint64 magnitude = 0;
  // The negative range reaches one further than the positive one, so its limit is one higher.
  const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : std::numeric_limits<qint64>::max();
  bool saturated = false;
  for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
    const unsigned digit = text.at(i).unicode() - u'0';
    // Tests for overflow before multiplying. With 922337203685477580 read so far and the positive
    // limit, a next digit 7 gives a bound of 922337203685477580 and fits, while 8 gives
    // 922337203685477579 and saturates.
    if (saturated || magnitude > (limit - digit) / 10) {
      saturated = true;
      continue;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (saturated) return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
  // Negating while unsigned lets the magnitude 2^63 become the lowest qint64 without signed
  // overflow.
  return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

QString cutToLength(const QString& text, int maxLength) {
  // A negative maximum means no limit. Past this line the text is longer than the maximum, so
  // reading the unit at the cut is in range.
  if (maxLength < 0 || text.size() <= maxLength) return text;
  int cut = maxLength;
  // Half a character would reach the field and the server as a broken text.
  if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) --cut;
  return text.left(cut);
}

}  // namespace Helper
