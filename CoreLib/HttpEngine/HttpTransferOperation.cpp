#include "CoreLib/HttpEngine/HttpTransferOperation.h"

#include "CoreLib/HttpEngine/FixedLengthFileDevice.h"
#include "CoreLib/HttpEngine/HttpHeaderValues.h"
#include "CoreLib/HttpEngine/HttpRedirectRule.h"
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "Platform/Runtime/MainQueue.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// A download's body waits in the reply up to this many bytes and is moved to its file through a
// piece of the stack: small enough to stay in the processor's cache, large enough for few calls.
constexpr qint64 kDownloadReadBufferBytes = 512 * 1024;
constexpr qint64 kDownloadPieceBytes = 64 * 1024;

void runOnMainQueue(std::function<void()> work) {
  if (MainQueue::isMainThread()) {
    work();
  } else {
    MainQueue::async(std::move(work));
  }
}

}  // namespace

HttpTransferOperation::HttpTransferOperation(Kind kind, QNetworkAccessManager* manager, QNetworkRequest request)
    : kind_(kind), manager_(manager), request_(std::move(request)) {
  timeoutMs_ = request_.transferTimeout();
  request_.setTransferTimeout(0);
  HttpRedirectRule::applyTo(request_, carriesUserParameters() ? HttpRedirectRule::Cargo::UserParameters
                                                              : HttpRedirectRule::Cargo::FileDownload);
}

std::shared_ptr<HttpTransferOperation> HttpTransferOperation::request(QNetworkAccessManager* manager, QNetworkRequest request,
                                                                      const QByteArray& method, const QByteArray& body) {
  std::shared_ptr<HttpTransferOperation> op(new HttpTransferOperation(Kind::Request, manager, std::move(request)));
  op->method_ = method;
  op->body_ = body;
  return op;
}

std::shared_ptr<HttpTransferOperation> HttpTransferOperation::download(QNetworkAccessManager* manager, QNetworkRequest request,
                                                                       const QString& savePath, qint64 resumeFrom) {
  std::shared_ptr<HttpTransferOperation> op(new HttpTransferOperation(Kind::Download, manager, std::move(request)));
  op->method_ = "GET";
  op->savePath_ = savePath;
  op->resumeFrom_ = resumeFrom;
  return op;
}

std::shared_ptr<HttpTransferOperation> HttpTransferOperation::upload(QNetworkAccessManager* manager, QNetworkRequest request,
                                                                     QHttpMultiPart* form, const FixedLengthFileDevice* file) {
  std::shared_ptr<HttpTransferOperation> op(new HttpTransferOperation(Kind::Upload, manager, std::move(request)));
  op->form_ = form;
  op->uploadFile_ = file;
  return op;
}

std::shared_ptr<HttpTransferOperation> HttpTransferOperation::failure(PlatformError error) {
  std::shared_ptr<HttpTransferOperation> op(new HttpTransferOperation(Kind::Failure, nullptr, QNetworkRequest()));
  op->transferError_ = std::move(error);
  return op;
}

HttpTransferOperation::~HttpTransferOperation() {
  stopTimeout();
  releaseReply();
  delete form_;
}

void HttpTransferOperation::setBlocks(NetLayerProgressBlock progress, NetLayerSuccessedBlock successed, NetLayerFailedBlock failed) {
  progressBlock_ = std::move(progress);
  successedBlock_ = std::move(successed);
  failedBlock_ = std::move(failed);
}

void HttpTransferOperation::start() {
  if (started_) return;
  started_ = true;
  selfWhileRunning_ = shared_from_this();
  runOnMainQueue([self = selfWhileRunning_] { self->send(); });
}

template <typename Signal, typename Slot>
void HttpTransferOperation::listen(Signal signal, Slot slot) {
  replyConnections_.push_back(QObject::connect(reply_, signal, reply_, std::move(slot)));
}

void HttpTransferOperation::send() {
  if (kind_ == Kind::Failure) {
    deliver(false, {}, *transferError_);
    return;
  }
  if (cancelled_ || !manager_) {
    deliver(false, {}, HttpTransferErrors::cancelled());
    return;
  }
  if (kind_ == Kind::Upload) {
    reply_ = manager_->post(request_, form_);
    form_->setParent(reply_);  // the form must outlive the transfer; it goes with the reply
    form_ = nullptr;
  } else if (method_ == "GET") {
    reply_ = manager_->get(request_);
  } else {
    reply_ = manager_->sendCustomRequest(request_, method_, body_);
  }
  // Left unbounded, the network thread gathers a fast download in fresh blocks faster than the file
  // takes it: every page of them faulted in once and dropped, up to four times curl's time for
  // 20 MB. A bounded buffer is drained piece by piece (writeDownloadedBytes) and stays in the cache.
  if (kind_ == Kind::Download) reply_->setReadBufferSize(kDownloadReadBufferBytes);

  if (!activity_) activity_.emplace();
  restartTimeout();
  listen(&QNetworkReply::finished, [this] { onFinished(); });
  // Any sign of life starts the timeout again.
  listen(&QNetworkReply::metaDataChanged, [this] { restartTimeout(); });
  listen(&QNetworkReply::downloadProgress, [this] { restartTimeout(); });
  listen(&QNetworkReply::uploadProgress, [this] { restartTimeout(); });
  if (kind_ == Kind::Download) {
    listen(&QNetworkReply::metaDataChanged, [this] { chooseDownloadTarget(); });
    listen(&QNetworkReply::readyRead, [this] { writeDownloadedBytes(); });
    listen(&QNetworkReply::downloadProgress, [this](qint64 done, qint64 total) { onProgress(done, total); });
  } else if (kind_ == Kind::Upload) {
    listen(&QNetworkReply::uploadProgress, [this](qint64 done, qint64 total) { onProgress(done, total); });
  }
  if (carriesUserParameters()) listen(&QNetworkReply::redirected, [this](const QUrl& target) { judgeRedirect(target); });
}

// The manager waits at every redirect of a request with the user's parameters: allowed, it sends the
// request again to the new address; refused, nothing goes there, not even a connection, and the
// transfer fails with the redirect's status.
void HttpTransferOperation::judgeRedirect(const QUrl& target) {
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (HttpRedirectRule::followsRedirect(request_.url(), status, target)) {
    emit reply_->redirectAllowed();
    return;
  }
  failDuringTransfer(HttpTransferErrors::httpStatus(
      status, reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), QByteArray()));
}

// Decides, once the answer's headers are in, where its body goes: after the kept bytes when the
// server sent exactly the asked range, over the whole file when it sent everything. Answers that
// are not 2xx leave the file alone.
void HttpTransferOperation::chooseDownloadTarget() {
  if (targetChosen_ || transferError_) return;
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status < 200 || status > 299) {
    // The body stays in the reply for the error, whole: a bounded buffer nobody drains would hold
    // the answer back until the time-out.
    reply_->setReadBufferSize(0);
    return;
  }
  targetChosen_ = true;
  writtenLength_ = 0;

  QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate;
  keptLength_ = 0;
  if (status == 206) {
    const qint64 start = HttpHeaderValues::contentRangeStart(reply_->rawHeader("Content-Range"));
    if (resumeFrom_ == 0 || start != resumeFrom_) {
      failDuringTransfer(HttpTransferErrors::badRange(start, resumeFrom_));
      return;
    }
    mode = QIODevice::WriteOnly | QIODevice::Append;
    keptLength_ = resumeFrom_;
  }
  file_.setFileName(savePath_);
  if (!file_.open(mode)) failDuringTransfer(HttpTransferErrors::cannotWriteFile(savePath_, file_.errorString()));
}

void HttpTransferOperation::writeDownloadedBytes() {
  chooseDownloadTarget();
  if (!file_.isOpen()) return;  // not a 2xx answer: its body stays in the reply for the error
  char piece[kDownloadPieceBytes];
  qint64 read = 0;
  while ((read = reply_->read(piece, sizeof piece)) > 0) {
    writtenLength_ += read;
    if (file_.write(piece, read) != read) {
      failDuringTransfer(HttpTransferErrors::cannotWriteFile(savePath_, file_.errorString()));
      return;
    }
  }
}

void HttpTransferOperation::failDuringTransfer(PlatformError error) {
  if (transferError_) return;
  transferError_ = error;
  endEarly(std::move(error));
}

void HttpTransferOperation::endEarly(PlatformError error) {
  if (finished_) return;
  stopTimeout();
  file_.close();
  releaseReply();
  deliver(false, {}, std::move(error));
}

// Lets go of the reply without aborting it (see the class comment): only this operation's own
// connections are cut, so nothing of the reply reaches it any more, while the manager's stay, among
// them the one by which a reply deleted unfinished has the network thread stop its request and
// close or hand back its connection. The reply is deleted on a later turn of the main queue, never
// inside one of its own signals. Not deleteLater(): Qt runs a deferred deletion asked for outside
// any event (a time-out fired by the virtual clock) only when an event loop is entered, which a
// caller that processes events without one never does.
void HttpTransferOperation::releaseReply() {
  if (!reply_) return;
  for (const QMetaObject::Connection& connection : replyConnections_) QObject::disconnect(connection);
  replyConnections_.clear();
  MainQueue::async([reply = QPointer<QNetworkReply>(reply_)] { delete reply.data(); });
  reply_ = nullptr;
}

void HttpTransferOperation::restartTimeout() {
  stopTimeout();
  if (timeoutMs_ <= 0 || finished_) return;
  std::weak_ptr<HttpTransferOperation> weak = weak_from_this();
  timeoutTimer_ = Scheduler::current().schedule(timeoutMs_, [weak] {
    const std::shared_ptr<HttpTransferOperation> self = weak.lock();
    if (!self) return;
    self->timeoutTimer_ = 0;
    self->failDuringTransfer(
        HttpTransferErrors::transport(QNetworkReply::TimeoutError, QStringLiteral("The request timed out.")));
  });
}

void HttpTransferOperation::stopTimeout() {
  if (timeoutTimer_) Scheduler::cancelAnywhere(timeoutTimer_);
  timeoutTimer_ = 0;
}

void HttpTransferOperation::onProgress(qint64 done, qint64 total) {
  if (!progressBlock_ || total <= 0 || cancelled_) return;
  // A download counts only the body it keeps: an error page, or the 416 answer before the whole
  // file is fetched again, would report progress that then fails or goes backwards.
  if (kind_ == Kind::Download && (!targetChosen_ || transferError_)) return;
  progressBlock_(double(done + keptLength_) / double(total + keptLength_) * 100.0);
}

void HttpTransferOperation::onFinished() {
  if (finished_) return;
  if (kind_ == Kind::Download && resumeFrom_ > 0 && !transferError_ && !cancelled_ &&
      reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 416) {
    // The file on disk is as long as the server's or longer: nothing to continue, so fetch it whole.
    restartWithoutRange();
    return;
  }
  finished_ = true;
  stopTimeout();
  if (kind_ == Kind::Download && !transferError_) {
    writeDownloadedBytes();
    checkDownloadIsWhole();
  }
  file_.close();
  if (uploadFile_ && uploadFile_->wasCutShort() && !transferError_) {
    transferError_ = HttpTransferErrors::cannotReadFile(uploadFile_->fileName());
  }

  // A download's accepted body is in its file; anything else is still in the reply, unless the
  // reply was aborted (a closed reply has nothing to read and complains when asked).
  const QByteArray body = targetChosen_ || !reply_->isOpen() ? QByteArray() : reply_->readAll();
  PlatformError error;
  const bool failed = answerError(body, error);
  // The reply lives on until its deferred deletion and may still signal after this operation is
  // gone (seen with a cancelled upload), so it is cut off here.
  releaseReply();
  deliver(!failed, failed ? QByteArray() : body, error);
}

// The network access manager now and then reports a connection closed mid-body as a normal end;
// a body shorter than its uncompressed Content-Length is a lost connection all the same.
void HttpTransferOperation::checkDownloadIsWhole() {
  if (!file_.isOpen() || cancelled_ || reply_->error() != QNetworkReply::NoError) return;
  const QByteArray encoding = reply_->rawHeader("Content-Encoding").trimmed().toLower();
  if (!reply_->hasRawHeader("Content-Length") || !(encoding.isEmpty() || encoding == "identity")) return;
  const std::optional<qint64> announced = HttpHeaderValues::contentLength(reply_->rawHeader("Content-Length"));
  if (!announced) return;  // a length that is no number says nothing about the body
  const qint64 expected = *announced;
  if (writtenLength_ < expected) {
    transferError_ = HttpTransferErrors::transport(
        QNetworkReply::RemoteHostClosedError,
        QStringLiteral("The connection closed after %1 of %2 bytes.").arg(writtenLength_).arg(expected));
  }
}

void HttpTransferOperation::restartWithoutRange() {
  releaseReply();
  resumeFrom_ = 0;
  request_.setRawHeader("Range", QByteArray());
  request_.setRawHeader("Accept-Encoding", QByteArray());
  send();
}

// Whether the finished transfer failed, and how.
bool HttpTransferOperation::answerError(const QByteArray& body, PlatformError& error) const {
  if (transferError_) {
    error = *transferError_;
    return true;
  }
  if (cancelled_) {
    error = HttpTransferErrors::cancelled();
    return true;
  }
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 0 && (status < 200 || status > 299)) {
    error = HttpTransferErrors::httpStatus(status, reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), body);
    return true;
  }
  if (reply_->error() != QNetworkReply::NoError) {
    error = HttpTransferErrors::transport(reply_->error(), reply_->errorString());
    return true;
  }
  if (answerCheck_ != AnswerCheck::JsonBody) return false;
  const QByteArray contentType = reply_->rawHeader("Content-Type");
  if (!HttpHeaderValues::isJsonContentType(contentType)) {
    error = HttpTransferErrors::unacceptableContentType(QString::fromLatin1(contentType), status, body);
    return true;
  }
  QJsonParseError parse;
  QJsonDocument::fromJson(body, &parse);
  if (parse.error != QJsonParseError::NoError) {
    error = HttpTransferErrors::notJson(parse.errorString(), status, body);
    return true;
  }
  return false;
}

void HttpTransferOperation::deliver(bool succeeded, QByteArray body, PlatformError error) {
  finished_ = true;
  MainQueue::async([self = shared_from_this(), succeeded, body = std::move(body), error = std::move(error)]() mutable {
    self->delivered_ = true;
    // A cancel that arrived after the transfer ended but before its outcome was handed over still
    // wins: the caller no longer wants the answer, so it must not see (or cache) it.
    if (self->cancelled_ && succeeded) {
      succeeded = false;
      error = HttpTransferErrors::cancelled();
    }
    if (succeeded && self->successedBlock_) self->successedBlock_(self, body);
    if (!succeeded && self->failedBlock_) self->failedBlock_(self, error);
    self->successedBlock_ = nullptr;
    self->failedBlock_ = nullptr;
    self->progressBlock_ = nullptr;
    self->activity_.reset();
    self->selfWhileRunning_.reset();
  });
}

void HttpTransferOperation::cancel() {
  if (delivered_ || cancelled_) return;
  cancelled_ = true;
  if (finished_) return;  // the outcome is on its way and turns into the cancellation
  // Before the request is sent, send() delivers the cancellation itself.
  runOnMainQueue([self = shared_from_this()] {
    if (self->reply_) self->endEarly(HttpTransferErrors::cancelled());
  });
}
