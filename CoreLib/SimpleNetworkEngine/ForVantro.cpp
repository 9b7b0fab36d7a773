/*
 * Turns the engine's plain file upload into one that answers a file id. The image and audio forms
 * choose a path and a part name, uploadToPath makes the full address, and requestFileUploadWithUrl
 * sends the file and reads the id from the answer text. An answer without an id becomes a failure,
 * so the caller hears either an id or an error.
 */
#include "CoreLib/SimpleNetworkEngine/ForVantro.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/EngineHelperSingleton.h"
#include "CoreLib/Utils/ProjectHelper.h"

namespace ForVantro {
namespace {

// The path is joined to the server's base address here: "uploadimage" becomes the base, a slash
// and "uploadimage". Callers with a complete address use requestFileUploadWithUrl directly.
NetRequestHandle uploadToPath(const QString& path, const QString& partName, const QString& uploadFilePath,
                              SimpleNetworkEngineSingleton::ProgressBlock progressBlock, UploadSuccessedBlock successedBlock,
                              SimpleNetworkEngineSingleton::FailedBlock failedBlock) {
  const QString url = EngineHelperSingleton::sharedInstance().spliceFullUrlByDomainBeanSpecialPathFunction()->fullUrlByDomainBeanSpecialPath(path);
  return requestFileUploadWithUrl(url, partName, uploadFilePath, std::move(progressBlock), std::move(successedBlock),
                                  std::move(failedBlock));
}

}  // namespace

NetRequestHandle requestFileUploadWithUrl(const QString& urlString, const QString& uploadFileKey,
                                          const QString& uploadFilePath,
                                          SimpleNetworkEngineSingleton::ProgressBlock progressBlock,
                                          UploadSuccessedBlock successedBlock,
                                          SimpleNetworkEngineSingleton::FailedBlock failedBlock) {
  // failedBlock is copied, not moved, because two places need it: the success handler for an
  // answer without an id, and the engine for a failed transfer. One upload ends in only one of
  // these handlers.
  return SimpleNetworkEngineSingleton::sharedInstance().requestFileUploadWithUrl(
      urlString, {}, uploadFileKey, uploadFilePath, std::move(progressBlock),
      [successedBlock, failedBlock](const QString&, const QString& responseText) {
        ErrorBean error;
        // The text may be null when the body was not valid UTF-8. The helper fills error, which is
        // used only if it answers no id.
        const QString fileId = ProjectHelper::uploadFileIdFromServerResponseBody(responseText, &error);
        // Only a null id counts as missing; an empty but non-null one would be passed on as a
        // success. So a transfer that finished can still end in failedBlock.
        if (fileId.isNull()) {
          if (failedBlock) failedBlock(error);
        } else if (successedBlock) {
          successedBlock(fileId);
        }
      },
      failedBlock);
}

NetRequestHandle requestImageUploadWithUploadFilePath(const QString& uploadFilePath,
                                                      SimpleNetworkEngineSingleton::ProgressBlock progressBlock,
                                                      UploadSuccessedBlock successedBlock,
                                                      SimpleNetworkEngineSingleton::FailedBlock failedBlock) {
  return uploadToPath(QStringLiteral("uploadimage"), QStringLiteral("image"), uploadFilePath, std::move(progressBlock),
                      std::move(successedBlock), std::move(failedBlock));
}

NetRequestHandle requestAudioUploadWithUploadFilePath(const QString& uploadFilePath,
                                                      SimpleNetworkEngineSingleton::ProgressBlock progressBlock,
                                                      UploadSuccessedBlock successedBlock,
                                                      SimpleNetworkEngineSingleton::FailedBlock failedBlock) {
  return uploadToPath(QStringLiteral("uploadaudio"), QStringLiteral("audio"), uploadFilePath, std::move(progressBlock),
                      std::move(successedBlock), std::move(failedBlock));
}

}  // namespace ForVantro
