#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetLayerInterface.h"
#include "Platform/Runtime/Singleton.h"

class QNetworkAccessManager;

// A second HTTP layer over the same transport, kept as an alternative: nothing selects it. It
// takes any method, honours the priority and a post-data packager, and offers no upload.
class HttpEngineOfMKNetworkKitSingleton final : public Singleton<HttpEngineOfMKNetworkKitSingleton>,
                                                public INetLayerInterface {
  friend class Singleton<HttpEngineOfMKNetworkKitSingleton>;

 public:
  NetRequestHandle requestDomainBeanWithUrlString(const QString& urlString, const QString& httpMethod,
                                                  const QVariantMap& httpHeaders, const QVariantMap& httpParams,
                                                  const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler,
                                                  int operationPriority, NetLayerSuccessedBlock successedBlock,
                                                  NetLayerFailedBlock failedBlock) override;

  // Creates the folder that holds downLoadFilePath first; when that fails, failedBlock gets code
  // 1006 and "创建下载文件失败!" at once and the answer is a NetRequestHandleNilObject.
  NetRequestHandle requestDownloadFile(const QString& urlString, const QString& httpMethod, const QVariantMap& httpHeaders,
                                       const QVariantMap& httpParams,
                                       const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler,
                                       int operationPriority, bool isNeedContinuingly, const QString& downLoadFilePath,
                                       NetLayerProgressBlock progressBlock, NetLayerSuccessedBlock successedBlock,
                                       NetLayerFailedBlock failedBlock) override;

  // Not offered: answers nullptr.
  NetRequestHandle requestUploadFile(const QString& urlString, const QVariantMap& params, const QString& uploadFileKey,
                                     const QString& uploadFilePath, NetLayerProgressBlock progressBlock,
                                     NetLayerSuccessedBlock successedBlock, NetLayerFailedBlock failedBlock) override;

 private:
  HttpEngineOfMKNetworkKitSingleton();

  QNetworkAccessManager* manager_;
};
