/*
 * Offers form requests, downloads and uploads behind INetLayerInterface, so that callers can
 * depend on the interface and not on Qt's network classes. One instance, made through Singleton,
 * keeps one QNetworkAccessManager for its transfers. Results come through the blocks given with a
 * request, while the returned handle stands for the transfer.
 */
#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetLayerInterface.h"
#include "Platform/Runtime/Singleton.h"

class QNetworkAccessManager;

// The HTTP layer the engine uses, over QNetworkAccessManager on the main thread: form-encoded
// requests answered with raw bytes for any 2xx status, resumable downloads into a file, and
// multipart uploads whose answer must be JSON. Certificates are always validated.
class HttpEngineOfAFNetworkingSingleton final : public Singleton<HttpEngineOfAFNetworkingSingleton>,
                                                public INetLayerInterface {
  // The constructor is private, so the Singleton base needs friendship to make the instance.
  friend class Singleton<HttpEngineOfAFNetworkingSingleton>;

 public:
  // Takes "GET", "POST" and "PUT"; any other method answers nullptr and neither block is called.
  NetRequestHandle requestDomainBeanWithUrlString(const QString& urlString, const QString& httpMethod,
                                                  const QVariantMap& httpHeaders, const QVariantMap& httpParams,
                                                  const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler,
                                                  int operationPriority, NetLayerSuccessedBlock successedBlock,
                                                  NetLayerFailedBlock failedBlock) override;

  // With isNeedContinuingly a non-empty file at downLoadFilePath is continued from its size;
  // otherwise it is deleted first.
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
  HttpEngineOfAFNetworkingSingleton();

  // Made in the constructor without a QObject parent and used by all three request methods.
  QNetworkAccessManager* manager_;
};
