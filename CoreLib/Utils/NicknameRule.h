#pragma once

#include <QString>

// How a typed nickname is cleaned and kept short. The server measures a nickname in GB18030
// bytes and takes at most 30, that is 15 Chinese characters or 30 narrow ones.
namespace NicknameRule {

// Every space (" ") and line break ("\n") taken out.
QString withoutSpacesAndLineBreaks(const QString& text);

// The text's length in GB18030 bytes (ICU's encoder: 1 for ASCII, 2 for the common Chinese
// characters and full-width marks, 4 for characters outside the two-byte set).
qsizetype gb18030ByteCount(const QString& text);

// The length cut. A text of 2 to 30 GB18030 bytes passes unchanged. Any other text is walked unit
// by unit, a UTF-16 unit from U+4E01 to U+9FFE weighing 1 and any other 0.5; where the sum first
// reaches 15 the text ends (before that unit when the sum is above 15, after it when exactly 15). A
// cut never falls inside a surrogate pair: a character that would be split is left out whole.
QString cutToLength(const QString& text);

// Both steps, as the nickname field applies them to committed text.
inline QString cleaned(const QString& text) { return cutToLength(withoutSpacesAndLineBreaks(text)); }

}  // namespace NicknameRule
