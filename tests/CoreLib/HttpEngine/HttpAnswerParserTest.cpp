/*
 * Runs a table of raw HTTP answers through the parser and compares what it reports with what the
 * row expects. A row moves along one path: its bytes are fed in pieces, the parser is inspected,
 * the connection is declared closed, and the same parser is inspected again. The first two tests
 * vary only where the bytes are split, so a result that depends on piece boundaries shows up as a
 * failure. The last test instead puts a second answer behind a finished one and expects the first
 * to stay as it was. The table is shared and read-only, while parsers are made fresh for each run.
 */
#include "CoreLib/HttpEngine/HttpAnswerParser.h"

#include <gtest/gtest.h>

#include <QList>

#include <functional>
#include <string>

namespace {

using State = HttpAnswerParser::State;

// Turns a state into text so that a failed comparison prints a readable name instead of the enum's
// raw value.
std::string nameOf(State state) {
  switch (state) {
    case State::Head:
      return "Head";
    case State::Body:
      return "Body";
    case State::Done:
      return "Done";
    case State::Malformed:
      return "Malformed";
  }
  // Reached only by a value outside the four enumerators, since the switch returns for those and
  // has no default.
  return "?";
}

// What an answer must give once all its bytes are in (`fed`) and once the connection has ended
// after them (`closed`). Status, reason, the named header's values and the body are checked unless
// the answer is malformed.
struct Case {
  // Goes into the failure trace, the only thing that tells which row a failing check belongs to.
  std::string name;
  QByteArray bytes;
  State fed;
  // Staying in Body after the connection's end means the answer was cut short: 3 bytes of an
  // announced 10 stay Body, whereas a body framed by the connection's end goes from Body to Done.
  State closed;
  int status = 0;
  QByteArray reason;
  // The name to look up, which need not be spelled as in the bytes: the first row asks for
  // "content-type" where the answer says "Content-Type".
  QByteArray header;
  // One entry per header line, in order of arrival and not split at commas: two lines of "3" give
  // {"3", "3"}, one line "3, 3" gives {"3, 3"}.
  QList<QByteArray> headerValues;
  // The decoded body so far, without chunk framing; for an answer cut short it is the part that
  // arrived.
  QByteArray body;
};

// Builds a row that is refused from the bytes alone, so the end of the connection changes nothing.
// The remaining fields are fillers that are not compared.
Case malformed(std::string name, QByteArray bytes) {
  return {std::move(name), std::move(bytes), State::Malformed, State::Malformed, 0, {}, {}, {}, {}};
}

// A head of exactly `size` bytes, line ends included, announcing a body of two bytes: padded with
// short header lines, so that feeding it a byte at a time stays cheap.
QByteArray headOfSize(qsizetype size) {
  const QByteArray start = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
  QByteArray head = start;
  // The start takes 36 bytes, so size must be 38 (no padding) or at least 47, room for one
  // shortest header line. For 65536, 65498 bytes are left: 327 lines of 200 and a last one of 98.
  qsizetype left = size - start.size() - 2;  // the empty line that ends the head
  while (left > 0) {
    // "X-Pad: " and "\r\n" take 9 bytes; the last line takes what is left (at least 9).
    const qsizetype line = left >= 200 + 9 ? 200 : left;
    head += "X-Pad: " + QByteArray(line - 9, 'p') + "\r\n";
    left -= line;
  }
  return head + "\r\n";
}

const QList<Case>& cases() {
  // Built on the first call and kept for the whole run, so the references the tests hold to its
  // rows stay valid.
  static const QList<Case> table = [] {
    constexpr qsizetype kLongestHead = 64 * 1024;
    // Ends after the status line, so a row goes on with headers; `chunked` below already has the
    // empty line that ends the head, so a row goes on with chunk data.
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // clang-format off
    QList<Case> rows = {
        {"length", ok + "Content-Type: application/json\r\nContent-Length: 11\r\n\r\nhello world",
         State::Done, State::Done, 200, "OK", "content-type", {"application/json"}, "hello world"},
        {"length zero", ok + "Content-Length: 0\r\n\r\n",
         State::Done, State::Done, 200, "OK", "Content-Length", {"0"}, ""},
        {"chunked, with an extension and a trailer",
         chunked + "5;name=value\r\nhello\r\nA\r\n, chunked!\r\n0\r\nX-Trailer: t\r\n\r\n",
         State::Done, State::Done, 200, "OK", "Transfer-Encoding", {"chunked"}, "hello, chunked!"},
        {"chunked without its last chunk", chunked + "5\r\nhello\r\n",
         State::Body, State::Body, 200, "OK", "Transfer-Encoding", {"chunked"}, "hello"},
        {"until the connection ends", "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\npart one, part two",
         State::Body, State::Done, 200, "OK", "Connection", {"close"}, "part one, part two"},
        {"until the end, status without reason", "HTTP/1.1 200\r\nTransfer-Encoding: gzip\r\n\r\nxyz",
         State::Body, State::Done, 200, "", "Transfer-Encoding", {"gzip"}, "xyz"},
        {"100 Continue, then the answer",
         "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         State::Done, State::Done, 201, "Created", "X-Interim", {}, "ok"},
        {"204 has no body, whatever its length says", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n",
         State::Done, State::Done, 204, "No Content", "Content-Length", {"5"}, ""},
        {"bare LF lines", "HTTP/1.1 404 Not Found\nContent-Length: 3\nX-A:b\n\nabc",
         State::Done, State::Done, 404, "Not Found", "X-A", {"b"}, "abc"},
        {"bare LF chunks", "HTTP/1.1 200 OK\nTransfer-Encoding: chunked\n\n3\nabc\n0\n\n",
         State::Done, State::Done, 200, "OK", "Transfer-Encoding", {"chunked"}, "abc"},
        {"repeated Set-Cookie", ok + "Set-Cookie: a=1; Path=/\r\nContent-Length: 0\r\nset-cookie: b=2, c\r\n\r\n",
         State::Done, State::Done, 200, "OK", "Set-Cookie", {"a=1; Path=/", "b=2, c"}, ""},
        {"equal lengths repeated", ok + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabcdef",
         State::Done, State::Done, 200, "OK", "Content-Length", {"3", "3"}, "abc"},
        {"equal lengths in one header", ok + "Content-Length: 3, 3\r\n\r\nabc",
         State::Done, State::Done, 200, "OK", "Content-Length", {"3, 3"}, "abc"},
        {"length cut short", ok + "Content-Length: 10\r\n\r\nabc",
         State::Body, State::Body, 200, "OK", "Content-Length", {"10"}, "abc"},
        {"head cut short", ok + "Content-Len",
         State::Head, State::Head, 0, {}, {}, {}, {}},
        {"head of exactly 64 KiB", headOfSize(kLongestHead) + "ab",
         State::Done, State::Done, 200, "OK", "Content-Length", {"2"}, "ab"},
        malformed("differing lengths repeated", ok + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd"),
        malformed("differing lengths in one header", ok + "Content-Length: 3, 4\r\n\r\nabcd"),
        malformed("negative length", ok + "Content-Length: -1\r\n\r\n"),
        malformed("garbage length", ok + "Content-Length: 12abc\r\n\r\n"),
        malformed("empty length", ok + "Content-Length:\r\n\r\n"),
        malformed("status not digits", "HTTP/1.1 2OO OK\r\nContent-Length: 0\r\n\r\n"),
        malformed("status of four digits", "HTTP/1.1 2000 OK\r\nContent-Length: 0\r\n\r\n"),
        malformed("not HTTP/1.x", "ICY 200 OK\r\nContent-Length: 0\r\n\r\n"),
        malformed("empty status line", "\r\nHTTP/1.1 200 OK\r\n\r\n"),
        malformed("header line without a colon", ok + "NoColonHere\r\nContent-Length: 0\r\n\r\n"),
        malformed("header without a name", ok + ": value\r\nContent-Length: 0\r\n\r\n"),
        malformed("chunk size not hex", chunked + "zz\r\nab\r\n0\r\n\r\n"),
        malformed("negative chunk size", chunked + "-5\r\nhello\r\n0\r\n\r\n"),
        malformed("empty chunk size", chunked + "\r\nhello\r\n0\r\n\r\n"),
        malformed("chunk longer than its size", chunked + "3\r\nhello\r\n0\r\n\r\n"),
        malformed("head one byte over 64 KiB", headOfSize(kLongestHead + 1) + "ab"),
        malformed("header line over 64 KiB", ok + "X-Long: " + QByteArray(kLongestHead, 'x') + "\r\n\r\n"),
        malformed("header line over 64 KiB, not yet ended", ok + "X-Long: " + QByteArray(kLongestHead, 'x')),
        malformed("chunk line over 4 KiB", chunked + "2;" + QByteArray(5000, 'e') + "\r\nab\r\n0\r\n\r\n"),
        malformed("trailer line over 64 KiB", chunked + "0\r\nX-Long: " + QByteArray(kLongestHead, 't') + "\r\n\r\n"),
    };
    // clang-format on
    return rows;
  }();
  return table;
}

// Feeds the bytes in the pieces `cut` gives (the end of each piece), checks the case, then ends the
// connection and checks it again.
void check(const Case& c, const std::function<QList<qsizetype>(qsizetype size)>& cut) {
  HttpAnswerParser parser;
  qsizetype from = 0;
  for (const qsizetype to : cut(c.bytes.size())) {
    parser.feed(c.bytes.constData() + from, to - from);
    from = to;
  }
  // The cut must end at the last byte; otherwise a row would be judged on part of its answer.
  ASSERT_EQ(from, c.bytes.size());
  const auto expect = [&](State state) {
    EXPECT_EQ(nameOf(parser.state()), nameOf(state));
    EXPECT_EQ(parser.malformation().isEmpty(), state != State::Malformed) << parser.malformation().toStdString();
    // These states have no complete head, so there is no status, header or body to compare.
    if (state == State::Malformed || state == State::Head) return;
    EXPECT_EQ(parser.status(), c.status);
    EXPECT_EQ(parser.reasonPhrase(), c.reason);
    EXPECT_EQ(parser.headerValues(c.header), c.headerValues);
    EXPECT_EQ(parser.body(), c.body);
  };
  {
    SCOPED_TRACE("all bytes fed");
    expect(c.fed);
  }
  // Closing the same parser, after the first look at it, shows what the connection's end alone
  // changes.
  parser.connectionClosed();
  {
    SCOPED_TRACE("connection ended");
    expect(c.closed);
  }
}

TEST(HttpAnswerParser, EachAnswerReadsTheSameFedWholeOrAByteAtATime) {
  const auto whole = [](qsizetype size) { return QList<qsizetype>{size}; };
  // For three bytes this gives the ends 1, 2 and 3, so line ends and chunk sizes are split as
  // well.
  const auto byBytes = [](qsizetype size) {
    QList<qsizetype> ends;
    for (qsizetype i = 1; i <= size; ++i) ends << i;
    return ends;
  };
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    {
      // The trace ends with its block, so this label does not also appear on failures of the
      // byte-wise run.
      SCOPED_TRACE("whole");
      check(c, whole);
    }
    {
      SCOPED_TRACE("a byte at a time");
      check(c, byBytes);
    }
  }
}

TEST(HttpAnswerParser, EachShortAnswerReadsTheSameSplitAnywhereInTwo) {
  for (const Case& c : cases()) {
    // The cost grows with the square of the length: the 65538-byte row would need 65539 runs, over
    // four billion bytes fed. The longer rows are covered by the test above.
    if (c.bytes.size() > 512) continue;
    SCOPED_TRACE(c.name);
    // Both ends are included, so one of the two pieces is empty at 0 and at the full size, and
    // feeding nothing must change nothing.
    for (qsizetype at = 0; at <= c.bytes.size(); ++at) {
      SCOPED_TRACE("split at " + std::to_string(at));
      check(c, [at](qsizetype size) { return QList<qsizetype>{at, size}; });
      if (HasFailure()) return;  // one split is enough to show the fault
    }
  }
}

TEST(HttpAnswerParser, BytesAfterAWholeAnswerAreIgnored) {
  // Differs from the rows in status and carries a cookie of its own, so any part of it taken up
  // shows in the checks below.
  const QByteArray next = "HTTP/1.1 500 Other\r\nContent-Length: 4\r\nSet-Cookie: x=1\r\n\r\njunk";
  for (const Case& c : cases()) {
    // Only a finished answer has bytes after it; in an unfinished one they would still belong to
    // its head or body.
    if (c.closed != State::Done) continue;
    SCOPED_TRACE(c.name);
    // In the same piece as the answer's end, and in pieces after it (after the connection's end for
    // an answer framed by it).
    HttpAnswerParser together;
    together.feed(c.bytes + next);
    together.connectionClosed();
    HttpAnswerParser after;
    after.feed(c.bytes);
    // Must come before the next bytes: without it, an answer framed by the connection's end would
    // take them as body.
    after.connectionClosed();
    after.feed(next);
    after.feed(next);
    for (const HttpAnswerParser* parser : {&together, &after}) {
      EXPECT_EQ(nameOf(parser->state()), "Done");
      EXPECT_EQ(parser->status(), c.status);
      // Rows that name another header expect no cookie at all, so "x=1" from the second answer
      // would be noticed.
      EXPECT_EQ(parser->headerValues("Set-Cookie"), c.header == "Set-Cookie" ? c.headerValues : QList<QByteArray>{});
      // Framed by the connection's end, the bytes in the same piece belong to the body.
      if (parser == &after || c.fed == State::Done) {
        EXPECT_EQ(parser->body(), c.body);
      }
    }
  }
}

}  // namespace
