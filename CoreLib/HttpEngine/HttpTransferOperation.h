#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetLayerInterface.h"
#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/Runtime/Scheduler.h"

#include <QFile>
#include <QNetworkRequest>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FixedLengthFileDevice;
class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

// One HTTP exchange of the HTTP layer over QNetworkAccessManager (which lives on the main thread):
// it sends the request, writes a download's body into its file, checks the answer, and hands the
// outcome to the caller's blocks on the main queue. It keeps itself alive until it has delivered,
// so dropping every handle does not cancel it.
//
// A transfer that ends early (cancelled, timed out, or failed by the operation itself) lets go of
// its reply rather than aborting it: the reply's own error may already be on its way from the
// network thread, and an abort in between makes Qt set a second error, which it reports as an
// internal problem. A reply deleted unfinished stops its request in the network thread, which
// closes its connection and frees it for the next request, as long as the manager's own
// connections to the reply are left in place. The request's transfer timeout (the longest stretch
// without progress) runs on the scheduler, not on Qt's own timer. Which redirects it follows is
// HttpRedirectRule's to say.
class HttpTransferOperation final : public INetRequestIsCancelled,
                                    public std::enable_shared_from_this<HttpTransferOperation> {
 public:
  // How an answer with a 2xx status is accepted.
  enum class AnswerCheck {
    AnyBody,   // the raw bytes, whatever the content type
    JsonBody,  // only JSON (content type "application/json", "text/json" or "text/javascript")
  };

  // A plain request; body and contentType are sent when the method has a body.
  static std::shared_ptr<HttpTransferOperation> request(QNetworkAccessManager* manager, QNetworkRequest request,
                                                        const QByteArray& method, const QByteArray& body);
  // A GET whose body goes to savePath. resumeFrom > 0 asks only for the bytes after the first
  // resumeFrom and keeps them when the server answers with exactly that range; a whole answer
  // (200) replaces the file, and a range the server cannot satisfy (416) is fetched again whole.
  static std::shared_ptr<HttpTransferOperation> download(QNetworkAccessManager* manager, QNetworkRequest request,
                                                         const QString& savePath, qint64 resumeFrom);
  // A POST of a multipart form whose file part reads `file`; the operation owns the form. A file cut
  // short while it is sent fails as a file that cannot be read.
  static std::shared_ptr<HttpTransferOperation> upload(QNetworkAccessManager* manager, QNetworkRequest request,
                                                       QHttpMultiPart* form, const FixedLengthFileDevice* file);
  // An operation that sends nothing and fails with error.
  static std::shared_ptr<HttpTransferOperation> failure(PlatformError error);

  ~HttpTransferOperation() override;

  void setAnswerCheck(AnswerCheck check) { answerCheck_ = check; }
  void setBlocks(NetLayerProgressBlock progress, NetLayerSuccessedBlock successed, NetLayerFailedBlock failed);

  // Sends the request from the main thread (hopping there when called elsewhere); the blocks
  // follow on the main queue.
  void start();

  // Not finished and not cancelled.
  bool isBusy() const { return !finished_ && !cancelled_; }
  // Cancels at once: isBusy() turns false and isCancelled() true before this returns; the failure
  // block follows on the main queue with a cancellation error.
  void cancel();
  bool isCancelled() const override { return cancelled_; }

 private:
  enum class Kind { Request, Download, Upload, Failure };
  HttpTransferOperation(Kind kind, QNetworkAccessManager* manager, QNetworkRequest request);

  void send();
  // Connects one of the reply's signals to this operation, as a connection releaseReply cuts.
  template <typename Signal, typename Slot>
  void listen(Signal signal, Slot slot);
  // A request or an upload carries the user's parameters; a download carries none.
  bool carriesUserParameters() const { return kind_ == Kind::Request || kind_ == Kind::Upload; }
  void judgeRedirect(const QUrl& target);
  void chooseDownloadTarget();
  void writeDownloadedBytes();
  void failDuringTransfer(PlatformError error);
  void endEarly(PlatformError error);
  void releaseReply();
  void restartTimeout();
  void stopTimeout();
  void onProgress(qint64 done, qint64 total);
  void onFinished();
  void checkDownloadIsWhole();
  void restartWithoutRange();
  bool answerError(const QByteArray& body, PlatformError& error) const;
  void deliver(bool succeeded, QByteArray body, PlatformError error);

  Kind kind_;
  QPointer<QNetworkAccessManager> manager_;
  QNetworkRequest request_;
  QByteArray method_;
  QByteArray body_;
  QHttpMultiPart* form_ = nullptr;
  QPointer<const FixedLengthFileDevice> uploadFile_;  // the form's, which goes with the reply
  QNetworkReply* reply_ = nullptr;
  std::vector<QMetaObject::Connection> replyConnections_;  // this operation's own, to reply_
  int timeoutMs_ = 0;  // 0: none
  Scheduler::TimerId timeoutTimer_ = 0;
  AnswerCheck answerCheck_ = AnswerCheck::AnyBody;

  // Download target: the file, the length the request asked to keep, and what was kept.
  QString savePath_;
  qint64 resumeFrom_ = 0;
  qint64 keptLength_ = 0;
  qint64 writtenLength_ = 0;  // of this answer's body
  QFile file_;
  bool targetChosen_ = false;
  std::optional<PlatformError> transferError_;

  NetLayerProgressBlock progressBlock_;
  NetLayerSuccessedBlock successedBlock_;
  NetLayerFailedBlock failedBlock_;

  bool started_ = false;
  std::atomic<bool> finished_ = false;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> delivered_ = false;  // the outcome reached the blocks
  std::shared_ptr<HttpTransferOperation> selfWhileRunning_;
  // Counted by the network activity indicator from sending until the outcome is delivered.
  std::optional<NetworkActivity> activity_;
};
