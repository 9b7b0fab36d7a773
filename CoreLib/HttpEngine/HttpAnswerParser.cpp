/*
 * Turns the bytes of an HTTP/1.x answer, arriving in pieces of any size, into a status, headers
 * and a body. feed appends to pending_, readHead consumes it line by line, and endOfHead picks the
 * framing by which readBody takes the rest. The place reached is kept in the members, so the next
 * feed goes on from there. Done and Malformed are final. connectionClosed must be called when the
 * connection ends, since a body without a stated length is complete only then.
 */
#include "CoreLib/HttpEngine/HttpAnswerParser.h"

#include "CoreLib/HttpEngine/HttpHeaderValues.h"

#include <algorithm>
#include <optional>

namespace {

constexpr qsizetype kLongestHead = 64 * 1024;
constexpr qsizetype kLongestChunkLine = 4 * 1024;

// The size of a chunk: hex digits, then any extension after ";". Nothing for other text or a
// size that does not fit.
std::optional<qint64> chunkSize(const QByteArray& line) {
  // "1a;name=x" gives 1 * 16 + 10 = 26. A sign or "0x" is refused, as only hex digits pass the
  // loop.
  const QByteArray digits = line.split(';').value(0).trimmed();
  if (digits.isEmpty() || digits.size() > 15) return std::nullopt;  // 15 hex digits fit in 63 bits
  qint64 size = 0;
  for (const char c : digits) {
    int value = 0;
    if (c >= '0' && c <= '9') {
      value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      value = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    size = size * 16 + value;
  }
  return size;
}

}  // namespace

void HttpAnswerParser::feed(const char* data, qsizetype size) {
  if (state_ == State::Done || state_ == State::Malformed || size <= 0) return;
  pending_.append(data, size);
  if (state_ == State::Head) readHead();
  // Not an else: the head may end inside this piece, and the bytes after it already belong to the
  // body.
  if (state_ == State::Body) readBody();
}

void HttpAnswerParser::connectionClosed() {
  // A close within the head, a stated length or the chunks leaves the state as it is, so a cut
  // answer does not become Done.
  if (state_ == State::Body && framing_ == Framing::UntilClose) state_ = State::Done;
}

QByteArray HttpAnswerParser::header(const QByteArray& name) const { return headerValues(name).join(", "); }

QList<QByteArray> HttpAnswerParser::headerValues(const QByteArray& name) const {
  QList<QByteArray> values;
  for (const auto& [key, value] : headers_) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) values << value;
  }
  return values;
}

bool HttpAnswerParser::takeLine(QByteArray& line) {
  const qsizetype end = pending_.indexOf('\n');
  if (end < 0) return false;
  // A bare line feed ends a line too: "ab\r\ncd" and "ab\ncd" both give "ab" and leave "cd".
  line = pending_.left(end > 0 && pending_[end - 1] == '\r' ? end - 1 : end);
  pending_.remove(0, end + 1);
  return true;
}

// A line too long is refused whether it arrives in pieces or whole (its line end counted).
bool HttpAnswerParser::takeLineOfAtMost(qsizetype longest, QByteArray& line, const QString& tooLong) {
  const qsizetype before = pending_.size();
  const bool whole = takeLine(line);
  // A whole line is measured by how much pending_ shrank, an unfinished one by all that waits.
  if (whole ? before - pending_.size() > longest : pending_.size() > longest) {
    fail(tooLong);
    return false;
  }
  return whole;
}

void HttpAnswerParser::readHead() {
  QByteArray line;
  while (state_ == State::Head) {
    const qsizetype before = pending_.size();
    if (!takeLine(line)) {
      // The unfinished line counts as well, so a head without line ends cannot grow pending_
      // without limit.
      if (headBytes_ + pending_.size() > kLongestHead) fail(QStringLiteral("The answer's head is longer than %1 bytes.").arg(kLongestHead));
      return;
    }
    // An interim answer does not reset this count, so its head and the final one share the limit.
    headBytes_ += before - pending_.size();
    if (headBytes_ > kLongestHead) return fail(QStringLiteral("The answer's head is longer than %1 bytes.").arg(kLongestHead));
    if (!statusRead_) {
      if (!readStatusLine(line)) return fail(QStringLiteral("The answer does not begin with an HTTP status line."));
      continue;
    }
    if (line.isEmpty()) {
      endOfHead();
      continue;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) return fail(QStringLiteral("The answer has a header line without a name."));
    headers_.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
}

// "HTTP/1.x SSS reason"; the reason may be missing.
bool HttpAnswerParser::readStatusLine(const QByteArray& line) {
  // The size is tested before line[8] is read; "HTTP/1.1 200" with its 12 characters is the
  // shortest line accepted.
  if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ') return false;
  const QByteArray code = line.mid(9, 3);
  for (const char c : code) {
    if (c < '0' || c > '9') return false;
  }
  if (line.size() > 12 && line[12] != ' ') return false;
  status_ = code.toInt();
  reasonPhrase_ = line.mid(13).trimmed();
  statusRead_ = true;
  return true;
}

void HttpAnswerParser::endOfHead() {
  if (status_ >= 100 && status_ < 200) {
    // An interim answer ("100 Continue"): the final one follows.
    statusRead_ = false;
    headers_.clear();
    return;
  }
  if (status_ == 204 || status_ == 304) {
    state_ = State::Done;
    return;
  }
  state_ = State::Body;
  // Looked at before Content-Length, which is ignored when a transfer coding is present.
  const QByteArray coding = header("Transfer-Encoding").trimmed().toLower();
  if (!coding.isEmpty()) {
    // "gzip, chunked" is read as chunks, and the body then holds the gzip bytes; other codings run
    // until the connection closes.
    if (!coding.endsWith("chunked")) {
      framing_ = Framing::UntilClose;
      return;
    }
    framing_ = Framing::Chunked;
    chunkStep_ = ChunkStep::Size;
    return;
  }
  const QList<QByteArray> lengths = headerValues("Content-Length");
  if (lengths.isEmpty()) {
    framing_ = Framing::UntilClose;
    return;
  }
  // Repeated lengths must agree; a list in one header ("12, 12") counts as repeats.
  std::optional<qint64> length;
  // header joins repeats with commas, so two headers of 12 agree while 12 and 13 fail. split gives
  // at least one part, so length is set after the loop.
  for (const QByteArray& value : header("Content-Length").split(',')) {
    const std::optional<qint64> one = HttpHeaderValues::contentLength(value);
    if (!one || (length && *length != *one)) return fail(QStringLiteral("The answer's Content-Length cannot be read."));
    length = one;
  }
  framing_ = Framing::Length;
  remaining_ = *length;
  if (remaining_ == 0) state_ = State::Done;
}

void HttpAnswerParser::readBody() {
  switch (framing_) {
    case Framing::Length:
      if (takeBodyBytes()) state_ = State::Done;
      break;
    case Framing::UntilClose:
      // This framing has no end of its own; only connectionClosed moves it to Done.
      body_.append(pending_);
      pending_.clear();
      break;
    case Framing::Chunked:
      readChunks();
      break;
    case Framing::None:
      break;
  }
  // Bytes after the end of the body are dropped.
  if (state_ == State::Done) pending_.clear();
}

bool HttpAnswerParser::takeBodyBytes() {
  // With 10 bytes remaining and 4 waiting, 4 are taken and 6 remain for the next feed.
  const qint64 take = std::min<qint64>(remaining_, pending_.size());
  body_.append(pending_.constData(), take);
  pending_.remove(0, take);
  remaining_ -= take;
  return remaining_ == 0;
}

// "5\r\nhello\r\n0\r\n\r\n" goes through Size (5), Data ("hello"), DataEnd, Size (0) and Trailer,
// whose empty line ends the body.
void HttpAnswerParser::readChunks() {
  QByteArray line;
  while (state_ == State::Body) {
    switch (chunkStep_) {
      case ChunkStep::Size: {
        if (!takeLineOfAtMost(kLongestChunkLine, line, QStringLiteral("The answer's chunk size line is too long."))) return;
        const std::optional<qint64> size = chunkSize(line);
        if (!size) return fail(QStringLiteral("The answer has a chunk size that cannot be read."));
        remaining_ = *size;
        chunkStep_ = remaining_ == 0 ? ChunkStep::Trailer : ChunkStep::Data;
        break;
      }
      case ChunkStep::Data: {
        // Without this return the loop would spin on an empty buffer, taking nothing each time
        // round.
        if (pending_.isEmpty()) return;
        if (takeBodyBytes()) chunkStep_ = ChunkStep::DataEnd;
        break;
      }
      case ChunkStep::DataEnd:
        if (!takeLine(line)) {
          // Only the chunk's line end may stand here, so more than two bytes without a line feed
          // are surplus data.
          if (pending_.size() > 2) fail(QStringLiteral("The answer has a chunk longer than its size."));
          return;
        }
        if (!line.isEmpty()) return fail(QStringLiteral("The answer has a chunk longer than its size."));
        chunkStep_ = ChunkStep::Size;
        break;
      case ChunkStep::Trailer: {
        if (!takeLineOfAtMost(kLongestHead, line, QStringLiteral("The answer's trailer is too long."))) return;
        // Trailer lines before the empty one are read past and not added to headers_.
        if (line.isEmpty()) state_ = State::Done;
        break;
      }
    }
  }
}

void HttpAnswerParser::fail(const QString& why) {
  // Since feed ignores input in this state, the first reason recorded stays.
  state_ = State::Malformed;
  malformation_ = why;
  pending_.clear();
}
