#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>

// An HTTP proxy on 127.0.0.1 in front of one server, set up as many proxies are: it forwards
// requests sent to it in absolute form ("POST http://host:port/path HTTP/1.1") and refuses to open a
// tunnel (CONNECT) with a 403. Whatever host a request names, it goes to the server on 127.0.0.1 at
// originPort (Qt sends nothing to a proxy that names a loopback address). What it forwards goes
// through unchanged but for the request line, which names only the path.
class PlainHttpProxy {
 public:
  explicit PlainHttpProxy(quint16 originPort);
  PlainHttpProxy(const PlainHttpProxy&) = delete;
  PlainHttpProxy& operator=(const PlainHttpProxy&) = delete;

  quint16 port() const { return server_.serverPort(); }
  // The request lines it forwarded, as they reached it.
  const QList<QByteArray>& forwarded() const { return forwarded_; }
  int refusedTunnels() const { return refusedTunnels_; }

 private:
  void take(class QTcpSocket* client);

  QTcpServer server_;
  quint16 originPort_;
  QList<QByteArray> forwarded_;
  int refusedTunnels_ = 0;
};
