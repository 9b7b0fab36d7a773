// An upload's HTTP answer as a server may send it (HttpAnswerParser), arriving in pieces of any
// size. The first byte says how many of the next bytes are piece lengths (0 to 7); those lengths
// (0 to 255) are used in turn until the rest, the answer, is all fed. The answer read in those
// pieces must read as it does fed whole, before and after the connection ends; bytes fed after a
// whole answer change nothing.

#include "FuzzSupport.h"

#include "CoreLib/HttpEngine/HttpAnswerParser.h"

#include <algorithm>

namespace {

void checkSame(const HttpAnswerParser& pieces, const HttpAnswerParser& whole) {
  FUZZ_CHECK(pieces.state() == whole.state());
  FUZZ_CHECK(pieces.malformation().isEmpty() == (whole.state() != HttpAnswerParser::State::Malformed));
  if (whole.state() == HttpAnswerParser::State::Malformed) return;
  FUZZ_CHECK(pieces.status() == whole.status());
  FUZZ_CHECK(pieces.reasonPhrase() == whole.reasonPhrase());
  FUZZ_CHECK(pieces.body() == whole.body());
  for (const QByteArray name : {"Content-Length", "Transfer-Encoding", "Set-Cookie"}) {
    FUZZ_CHECK(pieces.headerValues(name) == whole.headerValues(name));
  }
}

// What any answer read so far promises.
void checkAnswer(const HttpAnswerParser& answer, size_t inputSize) {
  FUZZ_CHECK(size_t(answer.body().size()) <= inputSize);
  const HttpAnswerParser::State state = answer.state();
  if (state == HttpAnswerParser::State::Body || state == HttpAnswerParser::State::Done) {
    // Only a final answer's head ends the head; its status has three digits.
    FUZZ_CHECK(answer.status() >= 0 && answer.status() <= 999);
    FUZZ_CHECK(answer.status() < 100 || answer.status() >= 200);
  }
  if (answer.status() == 204 || answer.status() == 304) FUZZ_CHECK(answer.body().isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t lengthCount = std::min<size_t>(data[0] % 8, size - 1);
  const uint8_t* lengths = data + 1;
  const QByteArray bytes = FuzzSupport::bytes(data + 1 + lengthCount, size - 1 - lengthCount);

  HttpAnswerParser whole;
  whole.feed(bytes);
  // Without a length above 0 the answer goes in one piece, after the empty ones.
  const bool cuts = std::any_of(lengths, lengths + lengthCount, [](uint8_t length) { return length > 0; });
  HttpAnswerParser pieces;
  qsizetype at = 0;
  for (size_t i = 0; at < bytes.size(); ++i) {
    qsizetype take = bytes.size() - at;
    if (i < lengthCount || cuts) take = std::min<qsizetype>(lengths[i % lengthCount], take);
    pieces.feed(bytes.constData() + at, take);
    at += take;
  }
  checkSame(pieces, whole);
  checkAnswer(whole, bytes.size());

  whole.connectionClosed();
  pieces.connectionClosed();
  checkSame(pieces, whole);
  checkAnswer(whole, bytes.size());

  // A whole answer takes no more bytes.
  if (whole.isDone()) {
    const QByteArray body = whole.body();
    const int status = whole.status();
    whole.feed(bytes);
    FUZZ_CHECK(whole.isDone() && whole.status() == status && whole.body() == body);
  }
  return 0;
}
