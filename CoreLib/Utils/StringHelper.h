#pragma once

#include <QString>

// Text helpers. Indexes and lengths count UTF-16 code units.
namespace Helper {

// Characters from `from` (included) to `to` (excluded); out-of-range indexes are clamped.
QString substringFrom(const QString& text, int from, int to);
// Index just past the first literal match of `needle` at or after `from`; -1 when there is none.
int indexOf(const QString& text, const QString& needle, int from);
// Without white space and line breaks at either end.
QString trim(const QString& text);
QString trimSpaceAndEnter(const QString& text);
bool startsWith(const QString& text, const QString& prefix);
// Case-insensitive substring test (both sides lower-cased first); an empty `other` is never found.
bool containsString(const QString& text, const QString& other);
// The leading decimal integer of a text (leading blanks and a sign allowed); 0 when there is none,
// the nearest 64-bit limit when it does not fit.
qint64 longLongValue(const QString& text);
// The text itself when it has at most `maxLength` units, else its first `maxLength` units; a cut
// never splits a surrogate pair: it ends before the pair instead (one unit shorter).
QString cutToLength(const QString& text, int maxLength);

}  // namespace Helper
