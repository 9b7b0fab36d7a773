// The two uploads: the file is kept at "files/uploads/<id>" and its id comes back as data._id.
#include "SampleServer/SampleOperationRegistry.h"

#include <QCryptographicHash>
#include <QJsonObject>

namespace {

// One handler serves both uploads, told apart by the part name it captures. It takes the first
// part of that name and uses the MD5 of its bytes as the id, so identical content gets the same id
// and path. Without such a part nothing is stored.
SampleOperationHandler storeFilePart(const QString& partName) {
  return [partName](SampleOperationRequest& request) {
    for (const SampleUploadedPart& part : request.files) {
      if (part.name != partName) continue;
      const QString id = QString::fromLatin1(QCryptographicHash::hash(part.content, QCryptographicHash::Md5).toHex());
      request.data.addFile(QStringLiteral("files/uploads/") + id, {part.content, part.contentType});
      return SampleOperationResult::ok(QJsonObject{{"_id", id}});
    }
    return SampleOperationResult::fail(0, QStringLiteral("缺少上传文件 %1").arg(partName));
  };
}

SampleOperationRegistrar uploadImage("uploadimage", storeFilePart("image"));
SampleOperationRegistrar uploadAudio("uploadaudio", storeFilePart("audio"));

}  // namespace
