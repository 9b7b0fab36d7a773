#pragma once

#include <QString>

namespace MD5 {

// The MD5 digest of the text's UTF-8 bytes in 32 lower-case hexadecimal digits: the name of files
// and records derived from a text.
QString md5(const QString& text);

}  // namespace MD5
