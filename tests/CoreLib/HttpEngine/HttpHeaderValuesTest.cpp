/*
 * Runs tables of header values through the parsers, with a row for each edge: blanks around the
 * value, signs, empty input and the first number that no longer fits in 63 bits.
 */
#include "CoreLib/HttpEngine/HttpHeaderValues.h"

#include <gtest/gtest.h>

#include <QList>

#include <utility>

namespace {

TEST(HttpHeaderValues, ContentRangeStartIsAByteCountOrMinusOne) {
  const QList<std::pair<QByteArray, qint64>> cases = {
      {"bytes 1000-1999/2000", 1000},
      {"  bytes 0-9/*  ", 0},
      {"bytes 9223372036854775807-1/2", 9223372036854775807LL},
      // Past 63 bits the start is no number, not a wrapped or zero one.
      {"bytes 9223372036854775808-1/2", -1},
      {"bytes 99999999999999999999-1/2", -1},
      {"items 0-1/2", -1},
      {"bytes -5-9/10", -1},
      {"", -1},
  };
  // A start is never negative, so -1 is free to mean "none"; "bytes -5-9/10" gives -1, not -5.
  for (const auto& [header, start] : cases) {
    SCOPED_TRACE(header.toStdString());
    EXPECT_EQ(HttpHeaderValues::contentRangeStart(header), start);
  }
}

TEST(HttpHeaderValues, ContentLengthIsDigitsOnly) {
  // An optional keeps a length of 0 apart from no usable length.
  const QList<std::pair<QByteArray, std::optional<qint64>>> cases = {
      {"12345", 12345},
      {" 42\t", 42},
      {"0", 0},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"4 2", std::nullopt},
      {"0x10", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [header, length] : cases) {
    SCOPED_TRACE(header.toStdString());
    EXPECT_EQ(HttpHeaderValues::contentLength(header), length);
  }
}

TEST(HttpHeaderValues, JsonContentTypes) {
  for (const QByteArray type : {"application/json", "Application/JSON; charset=utf-8", " text/json", "text/javascript;"}) {
    EXPECT_TRUE(HttpHeaderValues::isJsonContentType(type)) << type.toStdString();
  }
  // The whole type before the ";" must match: a prefix test would accept "application/jsonp", and
  // ";application/json" has an empty type.
  for (const QByteArray type : {"text/html", "", ";application/json", "application/jsonp"}) {
    EXPECT_FALSE(HttpHeaderValues::isJsonContentType(type)) << type.toStdString();
  }
}

}  // namespace
