#pragma once

#include <QByteArray>

#include <optional>

// The values of the answer headers the HTTP layer reads itself, as a server sent them (any bytes).
class HttpHeaderValues {
 public:
  // Whether a Content-Type names JSON ("application/json", "text/json" or "text/javascript", any case,
  // parameters after ";" ignored).
  static bool isJsonContentType(const QByteArray& header);

  // The first byte of a "Content-Range: bytes first-last/total" answer, or -1 when the header is not
  // of that form or its first byte does not fit in 63 bits.
  static qint64 contentRangeStart(const QByteArray& header);

  // The body length a Content-Length announces: decimal digits with blanks around them. Nothing
  // for any other text, a sign included, or a number too large to hold.
  static std::optional<qint64> contentLength(const QByteArray& header);
};
