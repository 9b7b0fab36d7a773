/*
 * Builds transfers from HttpRequestBuilder's pieces and starts them with startTransfer() under its
 * own handle type. A plain request goes one of two ways: with a body made by the caller's
 * packager, or with the form encoding. A download first makes sure of its target folder and
 * reports a failure there itself, before any transfer exists.
 */
#include "CoreLib/HttpEngine/HttpEngineOfMKNetworkKitSingleton.h"

#include "CoreLib/HttpEngine/HttpFormEncoding.h"
#include "CoreLib/HttpEngine/HttpRequestBuilder.h"
#include "CoreLib/HttpEngine/HttpRequestHandleOfMKNetworkKit.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The engine's mapped priority: positive is more urgent, negative less.
QNetworkRequest::Priority priorityOf(int operationPriority) {
  // Only the sign counts: 1 and 50 both give HighPriority, and 0 gives NormalPriority.
  if (operationPriority > 0) return QNetworkRequest::HighPriority;
  if (operationPriority < 0) return QNetworkRequest::LowPriority;
  return QNetworkRequest::NormalPriority;
}

PlatformError downloadTargetError() {
  PlatformError error;
  error.code = ErrorCodeEnumDownloadFile;
  error.domain = QStringLiteral("CUSTOM_ERROR");
  error.localizedDescription = QStringLiteral("创建下载文件失败!");
  return error;
}

}  // namespace

HttpEngineOfMKNetworkKitSingleton::HttpEngineOfMKNetworkKitSingleton()
    : manager_(HttpRequestBuilder::newNetworkAccessManager()) {}

NetRequestHandle HttpEngineOfMKNetworkKitSingleton::requestDomainBeanWithUrlString(
    const QString& urlString, const QString& httpMethod, const QVariantMap& httpHeaders, const QVariantMap& httpParams,
    const std::shared_ptr<IPostDataPackage>& customPostDataPackageHandler, int operationPriority,
    NetLayerSuccessedBlock successedBlock, NetLayerFailedBlock failedBlock) {
  // Any non-empty method passes, "DELETE" for example; an empty one answers nullptr and calls no
  // block.
  if (httpMethod.isEmpty()) return nullptr;
  std::shared_ptr<HttpTransferOperation> operation;
  // A GET carries its params in the query string, so a packager given with it is left aside and
  // formRequest() takes over.
  if (customPostDataPackageHandler && httpMethod != QLatin1String("GET")) {
    // This branch sets no Content-Type itself, as formRequest() does for its urlencoded body, so
    // the type of the packaged body has to come in httpHeaders.
    QNetworkRequest request = HttpRequestBuilder::networkRequest(QUrl(urlString), httpHeaders, HttpRequestBuilder::kRequestTimeoutMs);
    request.setPriority(priorityOf(operationPriority));
    operation = HttpTransferOperation::request(manager_, request, httpMethod.toLatin1(),
                                               customPostDataPackageHandler->packagePostDataWithParamsDictionary(httpParams));
  } else {
    operation = HttpRequestBuilder::formRequest(manager_, urlString, httpMethod, httpHeaders, httpParams, priorityOf(operationPriority));
  }
  return startTransfer<HttpRequestHandleOfMKNetworkKit>(operation, {}, std::move(successedBlock), std::move(failedBlock));
}

NetRequestHandle HttpEngineOfMKNetworkKitSingleton::requestDownloadFile(
    const QString& urlString, const QString&, const QVariantMap& httpHeaders, const QVariantMap& httpParams,
    const std::shared_ptr<IPostDataPackage>&, int, bool isNeedContinuingly, const QString& downLoadFilePath,
    NetLayerProgressBlock progressBlock, NetLayerSuccessedBlock successedBlock, NetLayerFailedBlock failedBlock) {
  // The order matters: an empty path ends the test before mkpath() can touch the disk. mkpath()
  // also succeeds for a folder that already exists. For "/a/b/c.zip" it makes "/a/b"; if "c.zip"
  // is itself a folder, no file can be written there and the download is refused.
  if (downLoadFilePath.isEmpty() || !QDir().mkpath(QFileInfo(downLoadFilePath).absolutePath()) ||
      QFileInfo(downLoadFilePath).isDir()) {
    // Runs before this method returns, so the caller has no handle yet when the block is called.
    if (failedBlock) failedBlock(nullptr, downloadTargetError());
    return std::make_shared<NetRequestHandleNilObject>();
  }
  return startTransfer<HttpRequestHandleOfMKNetworkKit>(
      HttpRequestBuilder::download(manager_, HttpRequestBuilder::urlWithQuery(urlString, httpParams), httpHeaders,
                                   downLoadFilePath, isNeedContinuingly),
      std::move(progressBlock), std::move(successedBlock), std::move(failedBlock));
}

NetRequestHandle HttpEngineOfMKNetworkKitSingleton::requestUploadFile(const QString&, const QVariantMap&, const QString&,
                                                                      const QString&, NetLayerProgressBlock,
                                                                      NetLayerSuccessedBlock, NetLayerFailedBlock) {
  return nullptr;
}
