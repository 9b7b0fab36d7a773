#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.1 answer as its bytes arrive from a connection: the status line and headers,
// then a body framed by Content-Length, by chunks, or by the end of the connection. Interim answers
// (1xx) are read past. Lines may end in CRLF or a bare LF; a head longer than 64 KiB, a status line
// or header that cannot be read, or a framing that contradicts itself makes the answer malformed.
class HttpAnswerParser {
 public:
  enum class State { Head, Body, Done, Malformed };

  // Takes the next bytes of the connection. Bytes after a whole answer are ignored.
  void feed(const char* data, qsizetype size);
  void feed(const QByteArray& bytes) { feed(bytes.constData(), bytes.size()); }
  // The connection ended: an answer framed by its end is now whole; any other answer not yet
  // whole stays as it is (the caller reports the lost connection).
  void connectionClosed();

  State state() const { return state_; }
  bool isDone() const { return state_ == State::Done; }
  // Why the answer is malformed (empty otherwise).
  const QString& malformation() const { return malformation_; }

  // Of the final answer, once its head is in.
  int status() const { return status_; }
  const QByteArray& reasonPhrase() const { return reasonPhrase_; }
  // A header's value, repeated headers joined by ", "; empty when absent. Names match in any case.
  QByteArray header(const QByteArray& name) const;
  // Each value of a header that may repeat (Set-Cookie), in order.
  QList<QByteArray> headerValues(const QByteArray& name) const;
  const QByteArray& body() const { return body_; }

 private:
  enum class Framing { None, Length, Chunked, UntilClose };
  enum class ChunkStep { Size, Data, DataEnd, Trailer };

  // Takes one whole line (without its line end) from pending_; false when none is there yet.
  bool takeLine(QByteArray& line);
  // The same for a line of at most `longest` bytes, its line end included: false while it is not all
  // there, or once the answer is malformed with `tooLong`.
  bool takeLineOfAtMost(qsizetype longest, QByteArray& line, const QString& tooLong);
  // Moves the pending bytes that belong to the body, up to remaining_, into it; true once
  // remaining_ is used up.
  bool takeBodyBytes();
  void readHead();
  bool readStatusLine(const QByteArray& line);
  void endOfHead();
  void readBody();
  void readChunks();
  void fail(const QString& why);

  State state_ = State::Head;
  QString malformation_;
  QByteArray pending_;  // bytes not yet parsed
  bool statusRead_ = false;
  int status_ = 0;
  QByteArray reasonPhrase_;
  QList<QPair<QByteArray, QByteArray>> headers_;
  qsizetype headBytes_ = 0;
  Framing framing_ = Framing::None;
  ChunkStep chunkStep_ = ChunkStep::Size;
  qint64 remaining_ = 0;  // of the body (Length) or of the chunk (Chunked)
  QByteArray body_;
};
