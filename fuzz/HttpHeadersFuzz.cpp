// The values of the answer headers the HTTP layer reads itself (Content-Range, Content-Length,
// Content-Type), as any server may send them. The first byte picks the header. A value is read or
// refused, never wrong: a range start or a length is a count of bytes, and one written in the
// header's own form reads back as itself.

#include "FuzzSupport.h"

#include "CoreLib/HttpEngine/HttpHeaderValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray value = FuzzSupport::bytes(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const qint64 start = HttpHeaderValues::contentRangeStart(value);
      FUZZ_CHECK(start >= -1);
      if (start >= 0) {
        FUZZ_CHECK(value.contains("bytes"));
        const QByteArray written = "bytes " + QByteArray::number(start) + "-" + QByteArray::number(start) + "/*";
        FUZZ_CHECK(HttpHeaderValues::contentRangeStart(written) == start);
      }
      break;
    }
    case 1: {
      const std::optional<qint64> length = HttpHeaderValues::contentLength(value);
      if (length) {
        FUZZ_CHECK(*length >= 0);
        FUZZ_CHECK(HttpHeaderValues::contentLength(QByteArray::number(*length)) == length);
      }
      break;
    }
    default: {
      const bool json = HttpHeaderValues::isJsonContentType(value);
      // Parameters and case never change the verdict.
      FUZZ_CHECK(HttpHeaderValues::isJsonContentType(value.toUpper()) == json);
      FUZZ_CHECK(HttpHeaderValues::isJsonContentType(value + "; charset=utf-8") == json);
      break;
    }
  }
  return 0;
}
