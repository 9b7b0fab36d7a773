/*
 * Turns each call of the network-layer interface into one HttpTransferOperation and hands it to
 * startTransfer() together with the caller's blocks and the handle type to answer with.
 * HttpRequestBuilder does the building, so this code only picks the builder and the answer check.
 * The three request methods share manager_, which the constructor makes.
 */
#include "CoreLib/HttpEngine/HttpEngineOfAFNetworkingSingleton.h"

#include "CoreLib/HttpEngine/HttpRequestBuilder.h"
#include "CoreLib/HttpEngine/HttpRequestHandleOfAFNetworkingOfAFHTTPRequestOperation.h"

HttpEngineOfAFNetworkingSingleton::HttpEngineOfAFNetworkingSingleton()
    : manager_(HttpRequestBuilder::newNetworkAccessManager()) {}

// The post-data packager and the priority are not used: requests go with the form encoding.
NetRequestHandle HttpEngineOfAFNetworkingSingleton::requestDomainBeanWithUrlString(
    const QString& urlString, const QString& httpMethod, const QVariantMap& httpHeaders, const QVariantMap& httpParams,
    const std::shared_ptr<IPostDataPackage>&, int, NetLayerSuccessedBlock successedBlock, NetLayerFailedBlock failedBlock) {
  // The comparison is case-sensitive, so "get" is refused just like "DELETE". A refusal answers
  // nullptr and calls neither block, so the caller has to check the handle.
  if (httpMethod != QLatin1String("GET") && httpMethod != QLatin1String("POST") && httpMethod != QLatin1String("PUT")) {
    return nullptr;
  }
  // The empty braces take the place of the progress block: a plain request reports none.
  return startTransfer<HttpRequestHandleOfAFNetworkingOfAFHTTPRequestOperation>(
      HttpRequestBuilder::formRequest(manager_, urlString, httpMethod, httpHeaders, httpParams), {},
      std::move(successedBlock), std::move(failedBlock));
}

// Always a GET of the address as it is: method, parameters, packager and priority are not used.
NetRequestHandle HttpEngineOfAFNetworkingSingleton::requestDownloadFile(
    const QString& urlString, const QString&, const QVariantMap& httpHeaders, const QVariantMap&,
    const std::shared_ptr<IPostDataPackage>&, int, bool isNeedContinuingly, const QString& downLoadFilePath,
    NetLayerProgressBlock progressBlock, NetLayerSuccessedBlock successedBlock, NetLayerFailedBlock failedBlock) {
  // With isNeedContinuingly false the builder deletes the old file before the transfer starts, so
  // a failed download does not bring it back.
  return startTransfer<HttpRequestHandleOfAFNetworkingOfAFHTTPRequestOperation>(
      HttpRequestBuilder::download(manager_, QUrl(urlString), httpHeaders, downLoadFilePath, isNeedContinuingly),
      std::move(progressBlock), std::move(successedBlock), std::move(failedBlock));
}

NetRequestHandle HttpEngineOfAFNetworkingSingleton::requestUploadFile(const QString& urlString, const QVariantMap& params,
                                                                      const QString& uploadFileKey,
                                                                      const QString& uploadFilePath,
                                                                      NetLayerProgressBlock progressBlock,
                                                                      NetLayerSuccessedBlock successedBlock,
                                                                      NetLayerFailedBlock failedBlock) {
  // An unreadable file does not give null here: the builder answers with an operation that fails,
  // so the calls below work on it as well.
  auto operation = HttpRequestBuilder::upload(manager_, urlString, params, uploadFileKey, uploadFilePath);
  // Set before startTransfer(), so that the check is in place when the answer comes.
  operation->setAnswerCheck(HttpTransferOperation::AnswerCheck::JsonBody);
  return startTransfer<HttpRequestHandleOfAFNetworkingOfAFHTTPRequestOperation>(
      operation, std::move(progressBlock), std::move(successedBlock), std::move(failedBlock));
}
