#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"

// The app's own uploads to its server over SimpleNetworkEngineSingleton: the server keeps the file
// and answers the id later requests name it by. Only the public parameters go with the file.
namespace ForVantro {

using UploadSuccessedBlock = std::function<void(const QString& fileId)>;

// Uploads the file to urlString as the part uploadFileKey; the answer must carry data._id.
NetRequestHandle requestFileUploadWithUrl(const QString& urlString, const QString& uploadFileKey,
                                          const QString& uploadFilePath,
                                          SimpleNetworkEngineSingleton::ProgressBlock progressBlock,
                                          UploadSuccessedBlock successedBlock,
                                          SimpleNetworkEngineSingleton::FailedBlock failedBlock);

// A picture: "uploadimage", part "image".
NetRequestHandle requestImageUploadWithUploadFilePath(const QString& uploadFilePath,
                                                      SimpleNetworkEngineSingleton::ProgressBlock progressBlock,
                                                      UploadSuccessedBlock successedBlock,
                                                      SimpleNetworkEngineSingleton::FailedBlock failedBlock);

// A voice clip: "uploadaudio", part "audio".
NetRequestHandle requestAudioUploadWithUploadFilePath(const QString& uploadFilePath,
                                                      SimpleNetworkEngineSingleton::ProgressBlock progressBlock,
                                                      UploadSuccessedBlock successedBlock,
                                                      SimpleNetworkEngineSingleton::FailedBlock failedBlock);

}  // namespace ForVantro
