#pragma once

#include <QList>
#include <deque>
#include <memory>
#include <optional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetLayerInterface.h"

// A transport for unit tests of everything above the HTTP layer. Each request takes the next
// scripted answer and delivers it through the current scheduler after the answer's delay, so a
// test moves virtual time to see it. Requests with no scripted answer stay pending until the test
// calls answerPending(). Every request is recorded.
class ScriptedNetLayer final : public INetLayerInterface {
 public:
  struct Answer {
    QByteArray body;
    int httpStatus = 200;             // outside 200..299 the failure block runs
    qint64 delayMs = 0;               // virtual time before the answer arrives
    std::optional<PlatformError> error;  // a transport failure instead of an answer
  };
  struct SentRequest {
    QString urlString;
    QString httpMethod;
    QVariantMap httpHeaders;
    QVariantMap httpParams;
    int operationPriority = 0;
  };

  static Answer body(const QByteArray& body, qint64 delayMs = 0) { return Answer{body, 200, delayMs, {}}; }
  static Answer httpStatus(int status, qint64 delayMs = 0) { return Answer{{}, status, delayMs, {}}; }
  static Answer failure(const PlatformError& error, qint64 delayMs = 0) { return Answer{{}, 0, delayMs, error}; }

  void enqueueAnswer(const Answer& answer) { answers_.push_back(answer); }
  // Delivers the given answer to every request still waiting for one (through the scheduler).
  void answerPending(const Answer& answer);
  // When false, every request answers nullptr, as a layer that started nothing.
  void setStartsTransfers(bool starts) { startsTransfers_ = starts; }

  const QList<SentRequest>& sentRequests() const { return sent_; }
  // The handles handed out, in order.
  const QList<NetRequestHandle>& handles() const { return handles_; }

  NetRequestHandle requestDomainBeanWithUrlString(const QString& urlString, const QString& httpMethod,
                                                  const QVariantMap& httpHeaders, const QVariantMap& httpParams,
                                                  const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler,
                                                  int operationPriority, NetLayerSuccessedBlock successedBlock,
                                                  NetLayerFailedBlock failedBlock) override;
  NetRequestHandle requestDownloadFile(const QString& urlString, const QString& httpMethod, const QVariantMap& httpHeaders,
                                       const QVariantMap& httpParams,
                                       const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler,
                                       int operationPriority, bool isNeedContinuingly, const QString& downLoadFilePath,
                                       NetLayerProgressBlock progressBlock, NetLayerSuccessedBlock successedBlock,
                                       NetLayerFailedBlock failedBlock) override;
  NetRequestHandle requestUploadFile(const QString& urlString, const QVariantMap& params, const QString& uploadFileKey,
                                     const QString& uploadFilePath, NetLayerProgressBlock progressBlock,
                                     NetLayerSuccessedBlock successedBlock, NetLayerFailedBlock failedBlock) override;

 private:
  class Transfer;
  struct Pending {
    std::shared_ptr<Transfer> transfer;
    NetLayerSuccessedBlock successedBlock;
    NetLayerFailedBlock failedBlock;
  };
  NetRequestHandle start(SentRequest request, NetLayerSuccessedBlock successedBlock, NetLayerFailedBlock failedBlock);
  static void deliver(const Pending& pending, const Answer& answer);

  std::deque<Answer> answers_;
  std::deque<Pending> waiting_;
  QList<SentRequest> sent_;
  QList<NetRequestHandle> handles_;
  bool startsTransfers_ = true;
};
