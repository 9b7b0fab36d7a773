/*
 * Listens on a local port and passes plain HTTP requests to one fixed origin port, whatever host
 * they name, while refusing tunnels with 403. Each client gets its own upstream socket; the first
 * request line is rewritten, and later bytes are copied unchanged both ways.
 */
#include "support/LocalHttpPeers/PlainHttpProxy.h"

#include <QTcpSocket>
#include <QUrl>

PlainHttpProxy::PlainHttpProxy(quint16 originPort) : originPort_(originPort) {
  server_.listen(QHostAddress::LocalHost);
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* client = server_.nextPendingConnection()) take(client);
  });
}

// Reads the first request's head, then either refuses a tunnel or relays both ways until one side
// closes.
void PlainHttpProxy::take(QTcpSocket* client) {
  QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
  auto* upstream = new QTcpSocket(client);
  // Kept between calls, as the head may arrive in pieces and nothing is decided before its blank
  // line is in.
  auto pending = std::make_shared<QByteArray>();
  auto relaying = std::make_shared<bool>(false);
  QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, pending, relaying] {
    if (*relaying) {
      upstream->write(client->readAll());
      return;
    }
    *pending += client->readAll();
    const qsizetype lineEnd = pending->indexOf("\r\n");
    if (lineEnd < 0 || !pending->contains("\r\n\r\n")) return;
    const QByteArray requestLine = pending->left(lineEnd);
    const QList<QByteArray> words = requestLine.split(' ');
    if (words.size() != 3 || words[0] == "CONNECT") {
      ++refusedTunnels_;
      client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      client->disconnectFromHost();
      return;
    }
    *relaying = true;
    forwarded_.append(requestLine);
    // A proxy is sent the full address, an origin only path and query: path /a with query b=1 goes
    // on as /a?b=1.
    const QUrl target = QUrl::fromEncoded(words[1]);
    QByteArray originForm = target.path(QUrl::FullyEncoded).toLatin1();
    if (target.hasQuery()) originForm += '?' + target.query(QUrl::FullyEncoded).toLatin1();
    upstream->connectToHost(QHostAddress::LocalHost, originPort_);
    // Qt buffers this until the connection is up. The part from lineEnd starts with the line's own
    // CRLF and carries the headers and any body bytes already read.
    upstream->write(words[0] + ' ' + originForm + ' ' + words[2] + pending->mid(lineEnd));
    pending->clear();
  });
  QObject::connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
  QObject::connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
  QObject::connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->abort(); });
}
