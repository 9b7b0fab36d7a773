#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>

// A server on 127.0.0.1 that reads each request whole (its head, then Content-Length bytes), then
// writes the next of its answers and closes the connection; past the last answer it repeats it.
// With no answers it reads on and never says anything.
class ScriptedHttpServer {
 public:
  // One request as it arrived.
  struct Request {
    QByteArray bytes;
    QByteArray head() const;  // up to and with the last header line's CRLF
    QByteArray body() const;
    QByteArray requestLine() const;
    // A header's value as sent; empty when it is not there.
    QByteArray header(const QByteArray& name) const;
    bool isWhole() const;
  };

  explicit ScriptedHttpServer(QList<QByteArray> answers = {});
  ScriptedHttpServer(const ScriptedHttpServer&) = delete;
  ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

  // Answers from the next request on; for answers that name this server's own port.
  void setAnswers(QList<QByteArray> answers) { answers_ = std::move(answers); }

  quint16 port() const { return server_.serverPort(); }
  // "http://127.0.0.1:<port>" + pathAndQuery
  QString url(const QString& pathAndQuery) const;
  // "127.0.0.1:<port>", as a Host header names this server.
  QByteArray hostAndPort() const;
  int connections() const { return connections_; }
  // Every request begun, whole or not, in the order they began.
  const QList<Request>& requests() const { return requests_; }
  bool hasWholeRequest() const;

 private:
  QTcpServer server_;
  QList<QByteArray> answers_;
  QList<Request> requests_;
  int connections_ = 0;
  int answered_ = 0;
};
