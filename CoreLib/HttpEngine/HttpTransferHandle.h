#pragma once

#include "CoreLib/HttpEngine/HttpTransferOperation.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"

#include <memory>

// The handle the HTTP layers answer for one transfer: busy until it finishes or is cancelled.
class HttpTransferHandle : public INetRequestHandle, public INetRequestIsCancelled {
 public:
  explicit HttpTransferHandle(std::shared_ptr<HttpTransferOperation> operation) : operation_(std::move(operation)) {}

  bool isBusy() const override { return operation_->isBusy(); }
  void cancel() override { operation_->cancel(); }
  bool isCancelled() const override { return operation_->isCancelled(); }

  const std::shared_ptr<HttpTransferOperation>& requestOperation() const { return operation_; }

 private:
  std::shared_ptr<HttpTransferOperation> operation_;
};

// Starts operation with the caller's blocks and answers a handle of the layer's own type.
template <typename Handle>
NetRequestHandle startTransfer(const std::shared_ptr<HttpTransferOperation>& operation, NetLayerProgressBlock progress,
                               NetLayerSuccessedBlock successed, NetLayerFailedBlock failed) {
  operation->setBlocks(std::move(progress), std::move(successed), std::move(failed));
  operation->start();
  return std::make_shared<Handle>(operation);
}
