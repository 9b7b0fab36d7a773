// The engine's file transfers: downloads into a file and uploads of one file, straight over the
// HTTP layer (no operation helper, no envelope).
#include "CoreLib/HttpEngine/HttpTransferErrors.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestHandleNilObject.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleErrorReport.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// The body as UTF-8 text, or a null QString when it is not valid UTF-8.
QString utf8Text(const QByteArray& body) {
  // Stateless makes a sequence cut off at the end of the body an error instead of input kept for a
  // next call: a body ending after two bytes of a three-byte character gives a null text.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(body);
  if (decoder.hasError()) return QString();
  // Decoding an empty body may give a null QString. It is turned into an empty one so that null
  // keeps the single meaning "not valid UTF-8".
  return text.isNull() ? QString(QLatin1String("")) : text;
}

// Builds the failure handler that downloads and uploads share. It captures its texts and the
// caller's block by value because it may run long after the request call returned.
NetLayerFailedBlock reportingFailure(const QString& requestInterface, const QString& error,
                                     SimpleNetworkEngineSingleton::FailedBlock failedBlock) {
  return [requestInterface, error, failedBlock](const NetLayerTransfer& transfer, const PlatformError& platformError) {
    // Cancelling silences only the caller's block; the report below is made for a cancelled
    // transfer too.
    if (!isTransferCancelled(transfer) && failedBlock) failedBlock(ErrorBean::errorBeanWithNSError(platformError));
    // __FILE__ and __LINE__ name this spot for every transfer, so requestInterface and error are
    // what tell a failed download from a failed upload.
    SimpleErrorReport::reportErrorWithRequestInterface(requestInterface, __FILE__, __LINE__, error,
                                                       platformError.localizedDescription);
  };
}

// Really opens the file, since existing is not enough to be readable. The QFile closes it again on
// return, so the file can still change or vanish before the transport reads it.
bool isReadableFile(const QString& path) {
  QFile file(path);
  return !path.isEmpty() && QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

}  // namespace

// Hands the address and params to the transport unchanged and adds only the custom HTTP headers.
// The two handlers wrap the caller's blocks so that a cancelled transfer reaches neither.
NetRequestHandle SimpleNetworkEngineSingleton::requestDownloadFileWithUrl(
    const QString& urlString, const QString& downloadFileSavePath, const QString& httpMethod,
    int netRequestOperationPriority, const QVariantMap& params, bool isNeedContinuingly, ProgressBlock progressBlock,
    DownloadSuccessedBlock successedBlock, FailedBlock failedBlock) {
  const EngineHelperSingleton& engineHelper = EngineHelperSingleton::sharedInstance();
  return engineHelper.netLayerInterfaceFunction()->requestDownloadFile(
      urlString, httpMethod, engineHelper.customHttpHeadersFunction()->customHttpHeaders(), params, nullptr,
      netLayerOperationPriority(netRequestOperationPriority), isNeedContinuingly, downloadFileSavePath,
      std::move(progressBlock),
      [downloadFileSavePath, successedBlock](const NetLayerTransfer& transfer, const QByteArray&) {
        // The byte array is ignored because the content went into the file; the caller gets back
        // the path it gave.
        if (!isTransferCancelled(transfer) && successedBlock) successedBlock(downloadFileSavePath);
      },
      reportingFailure(QStringLiteral("下载文件"), QStringLiteral("requestFileDownlaod 失败."), std::move(failedBlock)));
}

NetRequestHandle SimpleNetworkEngineSingleton::requestDownloadFileWithUrl(const QString& urlString,
                                                                          const QString& downloadFileSavePath,
                                                                          ProgressBlock progressBlock,
                                                                          DownloadSuccessedBlock successedBlock,
                                                                          FailedBlock failedBlock) {
  // The true asks for resuming: with 300 of 1000 bytes in the file, those stay and the other 700
  // are requested. A caller that needs a fresh copy must use the long form with false.
  return requestDownloadFileWithUrl(urlString, downloadFileSavePath, QStringLiteral("GET"), NetRequestOperationPriorityNormal,
                                    {}, true, std::move(progressBlock), std::move(successedBlock), std::move(failedBlock));
}

// Checks the file, merges the parameters, then sends. Both ways of failing, before and during the
// transfer, go through the same handler.
NetRequestHandle SimpleNetworkEngineSingleton::requestFileUploadWithUrl(const QString& urlString, const QVariantMap& params,
                                                                        const QString& uploadFileKey,
                                                                        const QString& uploadFilePath,
                                                                        ProgressBlock progressBlock,
                                                                        UploadSuccessedBlock successedBlock,
                                                                        FailedBlock failedBlock) {
  // Takes over failedBlock by move, so from here on failures must go through this handler and not
  // through the parameter.
  const NetLayerFailedBlock failed =
      reportingFailure(QStringLiteral("上传文件"), QStringLiteral("requestFileUpload 失败."), std::move(failedBlock));
  const EngineHelperSingleton& engineHelper = EngineHelperSingleton::sharedInstance();
  if (!isReadableFile(uploadFilePath)) {
    // No transfer exists yet, hence the null one. The caller's block runs inside this call, before
    // it has received a handle.
    failed(nullptr, HttpTransferErrors::cannotReadFile(uploadFilePath));
    return std::make_shared<NetRequestHandleNilObject>();
  }

  // A failure of the public parameters is not this upload's concern: it goes with what there is.
  QVariantMap allParams = engineHelper.netRequestPublicParamsFunction()->publicParamsWithErrorOUT(nullptr).value_or(QVariantMap());
  // Runs after the public parameters are in the map because insert replaces an existing value:
  // public a=1 with params a=2 sends a=2.
  for (auto it = params.cbegin(); it != params.cend(); ++it) allParams.insert(it.key(), it.value());

  return engineHelper.netLayerInterfaceFunction()->requestUploadFile(
      urlString, allParams, uploadFileKey, uploadFilePath, std::move(progressBlock),
      [uploadFilePath, successedBlock](const NetLayerTransfer& transfer, const QByteArray& body) {
        // Success means only that the transport delivered an answer. What the server says in it is
        // not examined here, so the receiver has to judge the text.
        if (!isTransferCancelled(transfer) && successedBlock) successedBlock(uploadFilePath, utf8Text(body));
      },
      failed);
}
