/*
 * Puts a recording function in place of the request sender, then plays the server's part on
 * demand. Each request sent is stored with its callbacks and a handle shared with the caller;
 * accept and fail go through settle, and refuse and failInTransport only build an error for fail.
 */
#include "FakeRequestSender.h"

#include <gtest/gtest.h>

FakeRequestSender::FakeRequestSender() {
  seams_.useRequestSender([this](const std::shared_ptr<DeclaredObject>& bean,
                                 ServiceRequestSender::SuccessedBlock successed,
                                 ServiceRequestSender::FailedBlock failed) -> NetRequestHandle {
    auto handle = std::make_shared<Handle>();
    requests_.append(Request{bean, std::move(successed), std::move(failed), handle});
    return handle;
  });
}

FakeRequestSender::Request& FakeRequestSender::settle(int index) {
  Request& request = requests_[index];
  // This check does not stop the test, so the callers look at cancelled themselves.
  EXPECT_TRUE(request.handle->busy) << "request " << index << " was already settled or cancelled";
  // Cleared before the callback runs, so code inside it already finds the request idle.
  request.handle->busy = false;
  return request;
}

void FakeRequestSender::accept(int index, std::shared_ptr<BaseModel> netRespondBean) {
  Request& request = settle(index);
  if (!request.handle->cancelled && request.successed) request.successed(netRespondBean);
}

void FakeRequestSender::refuse(int index, qint64 status, const QString& message) {
  ErrorBean refusal = ErrorBean::errorBeanWithErrorCode(status, message);
  refusal.setIsServerRefusal(true);  // as the engine marks an envelope's refusal
  fail(index, refusal);
}

void FakeRequestSender::failInTransport(int index) {
  fail(index, ErrorBean::errorBeanWithNSError(-1005, QStringLiteral("The network connection was lost.")));
}

void FakeRequestSender::fail(int index, const ErrorBean& error) {
  Request& request = settle(index);
  if (!request.handle->cancelled && request.failed) request.failed(error);
}
