#pragma once

#include "CoreLib/HttpEngine/HttpAnswerParser.h"
#include "CoreLib/HttpEngine/MultipartUploadBody.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/PlatformError.h"

#include <QByteArray>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QAbstractSocket;

// One upload POST on a connection of its own, sent and read by the thread that runs it (the main
// thread): the request's head, the body as fast as the socket takes it, then the answer.
//
// The network access manager hands a request body to its own HTTP thread 16 KB at a time, a round
// trip between two threads per piece (305 of them for a 5 MB picture), each waiting for a free core
// when the machine is busy. Here the body goes from the file to the socket in large pieces on one
// thread. The request carries the jar's cookies for its address, and the answer's cookies go back
// into the jar; it asks for no compression and closes the connection after the answer. Answers with
// a redirect status are answers like any other (a redirected upload would have to be sent again).
class HttpUploadConnection {
 public:
  struct Events {
    std::function<void(qint64 sent, qint64 total)> bodySent;  // after every write the socket completed
    std::function<void()> answerArriving;                     // bytes of the answer came in
    std::function<void()> finished;                           // the answer is whole, or the exchange failed
  };

  HttpUploadConnection(QUrl url, std::unique_ptr<MultipartUploadBody> body, QNetworkCookieJar* cookieJar,
                       const QNetworkProxy& proxy);
  // Stops an exchange still running; no event follows. Safe from inside an event, as its last act.
  ~HttpUploadConnection();

  void start(Events events);

  // Once finished: the error that ended the exchange, or nothing with the whole answer.
  const std::optional<PlatformError>& error() const { return error_; }
  const HttpAnswerParser& answer() const { return answer_; }

 private:
  void sendHead();
  void sendBody();
  void onBytesWritten(qint64 bytes);
  void onReadyRead();
  void onConnectionEnded(bool lost, const QString& why);
  void takeCookies();
  void finish(std::optional<PlatformError> error);
  void releaseSocket();

  QUrl url_;
  std::unique_ptr<MultipartUploadBody> body_;
  QPointer<QNetworkCookieJar> cookieJar_;
  QNetworkProxy proxy_;
  Events events_;
  QAbstractSocket* socket_ = nullptr;  // deleted later: it may be in the middle of a signal
  QByteArray piece_;
  qint64 headBytes_ = 0;   // of the request's head, sent before the body
  qint64 writtenBytes_ = 0;
  HttpAnswerParser answer_;
  bool cookiesTaken_ = false;
  bool finished_ = false;
  std::optional<PlatformError> error_;
};
