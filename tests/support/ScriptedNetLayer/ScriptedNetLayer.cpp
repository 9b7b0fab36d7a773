/*
 * Plays a network transport from a script: the three request methods reduce their arguments to one
 * record and meet in start(), which pairs the request with the oldest queued answer or parks it
 * until answerPending(). Both routes end in deliver(), which hands the outcome to the scheduler.
 * Answers must therefore be queued before the request that is to take them.
 */
#include "ScriptedNetLayer.h"

#include "Platform/Runtime/Scheduler.h"

// A transfer: busy until its answer is delivered or it is cancelled.
class ScriptedNetLayer::Transfer final : public INetRequestHandle, public INetRequestIsCancelled {
 public:
  bool isBusy() const override { return !finished_ && !cancelled_; }
  // Cancelling only sets a flag: an answer already scheduled still arrives and runs its block.
  void cancel() override { cancelled_ = true; }
  bool isCancelled() const override { return cancelled_; }
  void finish() { finished_ = true; }

 private:
  bool finished_ = false;
  bool cancelled_ = false;
};

void ScriptedNetLayer::deliver(const Pending& pending, const Answer& answer) {
  // The lambda holds copies, since callers pop the queue entries these references point to right
  // after this call.
  Scheduler::current().schedule(answer.delayMs, [pending, answer] {
    // Marked first, so a block that asks the handle finds it no longer busy.
    pending.transfer->finish();
    // A transport error is tested before the status: failure() leaves the status at 0, which would
    // otherwise be reported as an HTTP failure.
    if (answer.error) {
      if (pending.failedBlock) pending.failedBlock(pending.transfer, *answer.error);
    } else if (answer.httpStatus < 200 || answer.httpStatus > 299) {
      PlatformError error;
      error.code = answer.httpStatus;
      error.domain = QStringLiteral("HTTP");
      error.localizedDescription = QStringLiteral("Request failed: HTTP status %1").arg(answer.httpStatus);
      error.httpStatusCode = answer.httpStatus;
      error.responseBody = answer.body;
      if (pending.failedBlock) pending.failedBlock(pending.transfer, error);
    } else if (pending.successedBlock) {
      pending.successedBlock(pending.transfer, answer.body);
    }
  });
}

NetRequestHandle ScriptedNetLayer::start(SentRequest request, NetLayerSuccessedBlock successedBlock,
                                         NetLayerFailedBlock failedBlock) {
  // Recorded before the refusal below, so a refused request appears in sentRequests() but adds
  // nothing to handles().
  sent_.append(std::move(request));
  if (!startsTransfers_) return nullptr;
  Pending pending{std::make_shared<Transfer>(), std::move(successedBlock), std::move(failedBlock)};
  handles_.append(pending.transfer);
  if (answers_.empty()) {
    waiting_.push_back(pending);
  } else {
    deliver(pending, answers_.front());
    answers_.pop_front();
  }
  return pending.transfer;
}

void ScriptedNetLayer::answerPending(const Answer& answer) {
  while (!waiting_.empty()) {
    // The delay counts from this call, not from when the request was made.
    deliver(waiting_.front(), answer);
    waiting_.pop_front();
  }
}

NetRequestHandle ScriptedNetLayer::requestDomainBeanWithUrlString(
    const QString& urlString, const QString& httpMethod, const QVariantMap& httpHeaders, const QVariantMap& httpParams,
    const std::shared_ptr<IPostDataPackage>&, int operationPriority, NetLayerSuccessedBlock successedBlock,
    NetLayerFailedBlock failedBlock) {
  return start({urlString, httpMethod, httpHeaders, httpParams, operationPriority}, std::move(successedBlock),
               std::move(failedBlock));
}

NetRequestHandle ScriptedNetLayer::requestDownloadFile(const QString& urlString, const QString& httpMethod,
                                                       const QVariantMap& httpHeaders, const QVariantMap& httpParams,
                                                       const std::shared_ptr<IPostDataPackage>&, int operationPriority,
                                                       bool, const QString&, NetLayerProgressBlock,
                                                       NetLayerSuccessedBlock successedBlock,
                                                       NetLayerFailedBlock failedBlock) {
  // No file is written and no progress is reported; the answer's body goes to the success block.
  return start({urlString, httpMethod, httpHeaders, httpParams, operationPriority}, std::move(successedBlock),
               std::move(failedBlock));
}

NetRequestHandle ScriptedNetLayer::requestUploadFile(const QString& urlString, const QVariantMap& params,
                                                     const QString&, const QString&, NetLayerProgressBlock,
                                                     NetLayerSuccessedBlock successedBlock,
                                                     NetLayerFailedBlock failedBlock) {
  // An upload is recorded as a POST with no headers and priority 0; its file key and path are not
  // kept.
  return start({urlString, QStringLiteral("POST"), {}, params, 0}, std::move(successedBlock), std::move(failedBlock));
}
