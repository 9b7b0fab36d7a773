/*
 * Posts one multipart form over a socket of its own, plain TCP or TLS by the URL's scheme. Once
 * connected, the head goes out, and the body follows in pieces, each report of written bytes
 * topping the socket's queue up again. The answer goes to a parser as it arrives, possibly while
 * the body is still being sent. Success, failure and a closed connection all end in finish(),
 * which settles the outcome once, lets the socket go and only then tells the caller.
 */
#include "CoreLib/HttpEngine/HttpUploadConnection.h"

#include "CoreLib/HttpEngine/HttpTransferErrors.h"

#include <QNetworkCookie>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>

namespace {

// The body is written in pieces of this size while less than kQueuedBytes wait in the socket:
// few calls, and the kernel never runs dry between two of them.
constexpr qint64 kPieceBytes = 64 * 1024;
// The limit is tested before a piece is added, so the queue can reach just under 320 KiB: 256 KiB
// less one byte, plus a 64 KiB piece.
constexpr qint64 kQueuedBytes = 256 * 1024;

// The network access manager's error for a socket's, so both roads report a failure alike.
QNetworkReply::NetworkError networkErrorOf(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
      return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
      return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
      return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
      return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
      return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
      return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyNotFoundError:
      return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
      return QNetworkReply::ProxyAuthenticationRequiredError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
      return QNetworkReply::ProxyTimeoutError;
    default:
      return QNetworkReply::UnknownNetworkError;
  }
}

bool isSecure(const QUrl& url) { return url.scheme().toLower() == QLatin1String("https"); }
int defaultPortOf(const QUrl& url) { return isSecure(url) ? 443 : 80; }

// The port is named only where it differs from the scheme's default: https with 443 gives just the
// host, https with 8443 gives "host:8443".
QByteArray hostHeader(const QUrl& url) {
  QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
  if (host.contains(':')) host = '[' + host + ']';  // an IPv6 address
  const int port = url.port(defaultPortOf(url));
  if (port != defaultPortOf(url)) host += ':' + QByteArray::number(port);
  return host;
}

}  // namespace

HttpUploadConnection::HttpUploadConnection(QUrl url, std::unique_ptr<MultipartUploadBody> body, QNetworkCookieJar* cookieJar,
                                           const QNetworkProxy& proxy)
    : url_(std::move(url)), body_(std::move(body)), cookieJar_(cookieJar), proxy_(proxy) {}

// Destroying the connection during an upload drops the socket without calling the finished event.
HttpUploadConnection::~HttpUploadConnection() { releaseSocket(); }

// An unusable URL is reported from inside this call, so the caller must be ready for the finished
// event before start() returns.
void HttpUploadConnection::start(Events events) {
  events_ = std::move(events);
  const QString scheme = url_.scheme().toLower();
  if (!url_.isValid() || url_.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    finish(HttpTransferErrors::transport(QNetworkReply::ProtocolUnknownError,
                                         QStringLiteral("Cannot upload to \"%1\".").arg(url_.toDisplayString())));
    return;
  }
  const bool secure = isSecure(url_);
  QSslSocket* sslSocket = secure ? new QSslSocket : nullptr;
  socket_ = secure ? static_cast<QAbstractSocket*>(sslSocket) : new QTcpSocket;
  socket_->setProxy(proxy_);
  QObject::connect(socket_, &QAbstractSocket::readyRead, socket_, [this] { onReadyRead(); });
  QObject::connect(socket_, &QAbstractSocket::bytesWritten, socket_, [this](qint64 bytes) { onBytesWritten(bytes); });
  QObject::connect(socket_, &QAbstractSocket::errorOccurred, socket_, [this](QAbstractSocket::SocketError error) {
    // The server's close arrives as a socket error, yet it is a normal end here, since the request
    // asks for "Connection: close"; the parser then decides whether the answer was whole.
    if (error == QAbstractSocket::RemoteHostClosedError) {
      onConnectionEnded(false, {});
    } else {
      onConnectionEnded(true, socket_->errorString());
    }
  });
  QObject::connect(socket_, &QAbstractSocket::disconnected, socket_, [this] { onConnectionEnded(false, {}); });
  const int port = url_.port(defaultPortOf(url_));
  if (secure) {
    // The head waits for the finished TLS handshake, not merely for the TCP connection.
    QObject::connect(sslSocket, &QSslSocket::encrypted, sslSocket, [this] { sendHead(); });
    sslSocket->connectToHostEncrypted(url_.host(), quint16(port));
  } else {
    QObject::connect(socket_, &QAbstractSocket::connected, socket_, [this] { sendHead(); });
    socket_->connectToHost(url_.host(), quint16(port));
  }
}

void HttpUploadConnection::sendHead() {
  socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  QByteArray target = url_.path(QUrl::FullyEncoded).toLatin1();
  if (target.isEmpty()) target = "/";
  if (url_.hasQuery()) target += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
  QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " +
                    hostHeader(url_) +
                    "\r\nContent-Type: " + body_->contentType() + "\r\nContent-Length: " + QByteArray::number(body_->size()) +
                    "\r\nAccept-Encoding: identity\r\nConnection: close\r\n";
  if (cookieJar_) {
    QByteArrayList cookies;
    for (const QNetworkCookie& cookie : cookieJar_->cookiesForUrl(url_)) cookies << cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    if (!cookies.isEmpty()) head += "Cookie: " + cookies.join("; ") + "\r\n";
  }
  head += "\r\n";
  // The socket counts head and body together, so the head's length is kept for onBytesWritten() to
  // subtract.
  headBytes_ = head.size();
  socket_->write(head);
  piece_.resize(kPieceBytes);
  sendBody();
}

void HttpUploadConnection::sendBody() {
  // finished_ is tested first because finish() clears socket_, which the last condition
  // dereferences.
  while (!finished_ && !body_->atEnd() && socket_->bytesToWrite() < kQueuedBytes) {
    const qint64 read = body_->read(piece_.data(), piece_.size());
    if (read < 0) {
      finish(HttpTransferErrors::cannotReadFile(body_->filePath()));
      return;
    }
    socket_->write(piece_.constData(), read);
  }
}

void HttpUploadConnection::onBytesWritten(qint64 bytes) {
  if (finished_) return;
  writtenBytes_ += bytes;
  sendBody();
  // sendBody() ends the transfer when the file cannot be read, and no progress may follow that.
  if (finished_) return;
  // With a 300-byte head, 200 bytes written give -100, clamped to 0 and not reported; 1000 written
  // give 700 bytes of body.
  const qint64 sent = std::clamp<qint64>(writtenBytes_ - headBytes_, 0, body_->size());
  if (sent > 0 && events_.bodySent) events_.bodySent(sent, body_->size());  // last: it may end this connection
}

void HttpUploadConnection::onReadyRead() {
  if (finished_) return;
  answer_.feed(socket_->readAll());
  // Cookies are stored before finish(), so a request made from the finished event already finds
  // them in the jar.
  takeCookies();
  if (answer_.state() == HttpAnswerParser::State::Malformed) {
    finish(HttpTransferErrors::transport(QNetworkReply::ProtocolFailure, answer_.malformation()));
  } else if (answer_.isDone()) {
    finish(std::nullopt);
  } else if (events_.answerArriving) {
    events_.answerArriving();
  }
}

// The connection ended, by the server's close (lost = false) or by a socket error. A whole answer
// counts even then: a server may answer and close before it read the whole body.
void HttpUploadConnection::onConnectionEnded(bool lost, const QString& why) {
  if (finished_) return;
  // Bytes that came in just before the end may still sit in the socket and can complete the
  // answer.
  if (socket_->bytesAvailable() > 0) answer_.feed(socket_->readAll());
  // In HTTP/1.1 a body without a stated length ends with the close, so the parser hears of an
  // orderly close but not of a broken connection.
  if (!lost) answer_.connectionClosed();
  takeCookies();
  if (answer_.isDone()) {
    finish(std::nullopt);
  } else if (answer_.state() == HttpAnswerParser::State::Malformed) {
    finish(HttpTransferErrors::transport(QNetworkReply::ProtocolFailure, answer_.malformation()));
  } else if (lost) {
    finish(HttpTransferErrors::transport(networkErrorOf(socket_->error()), why));
  } else {
    finish(HttpTransferErrors::transport(QNetworkReply::RemoteHostClosedError,
                                         QStringLiteral("The connection closed before the answer was whole.")));
  }
}

void HttpUploadConnection::takeCookies() {
  const HttpAnswerParser::State state = answer_.state();
  // This runs after each read, but the headers are complete only from the body state on, and they
  // are taken once.
  if (cookiesTaken_ || (state != HttpAnswerParser::State::Body && state != HttpAnswerParser::State::Done)) return;
  cookiesTaken_ = true;
  if (!cookieJar_) return;
  QList<QNetworkCookie> cookies;
  for (const QByteArray& value : answer_.headerValues("Set-Cookie")) cookies += QNetworkCookie::parseCookies(value);
  if (!cookies.isEmpty()) cookieJar_->setCookiesFromUrl(cookies, url_);
}

// No error means that a whole answer arrived, whatever its HTTP status. The first outcome stands;
// later calls do nothing.
void HttpUploadConnection::finish(std::optional<PlatformError> error) {
  if (finished_) return;
  finished_ = true;
  error_ = std::move(error);
  releaseSocket();
  if (events_.finished) events_.finished();  // last: it may end this connection
}

void HttpUploadConnection::releaseSocket() {
  if (!socket_) return;
  // The signals are cut first, as abort() can emit disconnected and lead back into
  // onConnectionEnded(). Deletion is deferred because this often runs inside one of the socket's
  // own signals.
  socket_->disconnect();
  socket_->abort();
  socket_->deleteLater();
  socket_ = nullptr;
}
