#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestHandle.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IPostDataPackage.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/PlatformError.h"

// The transfer handed first to every block; it may be null where no transfer was started.
using NetLayerTransfer = std::shared_ptr<INetRequestIsCancelled>;
// Whether the caller cancelled the transfer; a null transfer never is.
inline bool isTransferCancelled(const NetLayerTransfer& transfer) { return transfer && transfer->isCancelled(); }
// Answer bytes of a request, a download or an upload, called on the main queue.
using NetLayerSuccessedBlock = std::function<void(const NetLayerTransfer& transfer, const QByteArray& answer)>;
// A transport failure (no connection, time-out, HTTP status outside 200..299, cancelled transfer),
// called on the main queue.
using NetLayerFailedBlock = std::function<void(const NetLayerTransfer& transfer, const PlatformError& error)>;
// Percentage done, 0 to 100.
using NetLayerProgressBlock = std::function<void(double percent)>;

// The transport under the request engine. Every block is optional (an empty function is skipped);
// every block runs on the main queue.
class INetLayerInterface {
 public:
  virtual ~INetLayerInterface() = default;

  // Sends one request. Methods are "GET", "POST" and "PUT" (compared exactly); for any other
  // method nothing is started and the answer is nullptr.
  virtual NetRequestHandle requestDomainBeanWithUrlString(const QString& urlString,
                                                          const QString& httpMethod,
                                                          const QVariantMap& httpHeaders,
                                                          const QVariantMap& httpParams,
                                                          const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler,
                                                          int operationPriority,
                                                          NetLayerSuccessedBlock successedBlock,
                                                          NetLayerFailedBlock failedBlock) = 0;

  // Downloads to downLoadFilePath; with isNeedContinuingly the bytes already there are kept and
  // only the rest is asked for.
  virtual NetRequestHandle requestDownloadFile(const QString& urlString,
                                               const QString& httpMethod,
                                               const QVariantMap& httpHeaders,
                                               const QVariantMap& httpParams,
                                               const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler,
                                               int operationPriority,
                                               bool isNeedContinuingly,
                                               const QString& downLoadFilePath,
                                               NetLayerProgressBlock progressBlock,
                                               NetLayerSuccessedBlock successedBlock,
                                               NetLayerFailedBlock failedBlock) = 0;

  // Uploads one file as a multipart form: every parameter as a field, then the file under
  // uploadFileKey. The success block gets the answer's raw bytes.
  virtual NetRequestHandle requestUploadFile(const QString& urlString,
                                             const QVariantMap& params,
                                             const QString& uploadFileKey,
                                             const QString& uploadFilePath,
                                             NetLayerProgressBlock progressBlock,
                                             NetLayerSuccessedBlock successedBlock,
                                             NetLayerFailedBlock failedBlock) = 0;
};
