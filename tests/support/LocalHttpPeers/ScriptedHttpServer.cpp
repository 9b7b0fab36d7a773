/*
 * Reads HTTP requests on a loopback port and answers them from a scripted list, driven by the
 * event loop of the thread that made it. The bytes of a connection gather in its entry of
 * requests_, and the parsing methods read that raw text afresh at each call, so a half-arrived
 * request can be looked at too. An answer goes out once isWhole() holds.
 */
#include "support/LocalHttpPeers/ScriptedHttpServer.h"

#include <QTcpSocket>

QByteArray ScriptedHttpServer::Request::head() const {
  const qsizetype end = bytes.indexOf("\r\n\r\n");
  return end < 0 ? bytes : bytes.left(end + 2);
}

QByteArray ScriptedHttpServer::Request::body() const {
  const qsizetype end = bytes.indexOf("\r\n\r\n");
  return end < 0 ? QByteArray() : bytes.mid(end + 4);
}

QByteArray ScriptedHttpServer::Request::requestLine() const { return bytes.left(bytes.indexOf("\r\n")); }

QByteArray ScriptedHttpServer::Request::header(const QByteArray& name) const {
  const QByteArray wanted = name.toLower() + ':';
  for (const QByteArray& line : head().split('\n')) {
    if (line.toLower().startsWith(wanted)) return line.mid(wanted.size()).trimmed();
  }
  return {};
}

bool ScriptedHttpServer::Request::isWhole() const {
  // A missing Content-Length reads as 0, so such a request is whole at its blank line.
  return bytes.contains("\r\n\r\n") && body().size() >= header("Content-Length").toLongLong();
}

ScriptedHttpServer::ScriptedHttpServer(QList<QByteArray> answers) : answers_(std::move(answers)) {
  server_.listen(QHostAddress::LocalHost);
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      ++connections_;
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      // The request this connection is sending: its index in requests_, once it has begun.
      auto index = std::make_shared<qsizetype>(-1);
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
        if (*index < 0) {
          *index = requests_.size();
          requests_.append(Request{});
        }
        // Looked up by index at each read: another connection's append may move the list's
        // elements.
        Request& request = requests_[*index];
        request.bytes += socket->readAll();
        // Without the property, bytes that come after the answer would use up a second one.
        if (!request.isWhole() || answers_.isEmpty() || socket->property("answered").toBool()) return;
        socket->setProperty("answered", true);
        // With two answers, successive requests take the indexes 0, 1, 1, 1.
        socket->write(answers_.at(std::min<qsizetype>(answered_++, answers_.size() - 1)));
        socket->disconnectFromHost();
      });
    }
  });
}

QString ScriptedHttpServer::url(const QString& pathAndQuery) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pathAndQuery);
}

QByteArray ScriptedHttpServer::hostAndPort() const { return "127.0.0.1:" + QByteArray::number(port()); }

bool ScriptedHttpServer::hasWholeRequest() const {
  return std::any_of(requests_.begin(), requests_.end(), [](const Request& r) { return r.isWhole(); });
}
