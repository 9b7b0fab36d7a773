#pragma once

#include <QList>

#include <memory>

#include "CoreLib/Services/Background/ServiceRequestSender.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"

class BaseModel;
class DeclaredObject;

// Stands in for the request engine while it lives: records every request the services send and lets
// the test settle each one when it likes. A request is busy until it is settled or cancelled; a
// cancelled request is never answered.
class FakeRequestSender {
 public:
  class Handle : public INetRequestHandle {
   public:
    bool isBusy() const override { return busy; }
    void cancel() override {
      busy = false;
      cancelled = true;
    }
    bool busy = true;
    bool cancelled = false;
  };

  struct Request {
    std::shared_ptr<DeclaredObject> bean;
    ServiceRequestSender::SuccessedBlock successed;
    ServiceRequestSender::FailedBlock failed;
    std::shared_ptr<Handle> handle;
  };

  FakeRequestSender();
  FakeRequestSender(const FakeRequestSender&) = delete;
  FakeRequestSender& operator=(const FakeRequestSender&) = delete;

  const QList<Request>& requests() const { return requests_; }
  int count() const { return static_cast<int>(requests_.size()); }
  const Request& last() const { return requests_.last(); }

  template <class T>
  std::shared_ptr<T> beanAt(int index) const {
    return std::dynamic_pointer_cast<T>(requests_.at(index).bean);
  }

  // The server accepted the request (status 1), with this response bean.
  void accept(int index, std::shared_ptr<BaseModel> netRespondBean = nullptr);
  // The server answered with its envelope refusing the request.
  void refuse(int index, qint64 status = 0, const QString& message = QStringLiteral("refused"));
  // No answer arrived: the connection dropped (platform code -1005).
  void failInTransport(int index);
  // Any other failure, by its ErrorBean.
  void fail(int index, const ErrorBean& error);

 private:
  Request& settle(int index);
  QList<Request> requests_;
  ScopedEngineSeams seams_;
};
