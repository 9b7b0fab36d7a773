/*
 * Encodes the prepared picture into the upload folder and records the file's path or an error
 * text.
 */
#include "App/Widgets/PickedPhotoUpload.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

void PickedPhotoUpload::writeUploadFile(const QString& folder, const char* fileName, const QString& failure) {
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QString::fromLatin1(fileName));
  QSaveFile file(path);
  QImageWriter writer(&file, "jpeg");
  writer.setQuality(kJpegQuality);
  // Stops at the first failure; until commit() succeeds, QSaveFile leaves an earlier file
  // untouched.
  if (uploadImage_.isNull() || !file.open(QIODevice::WriteOnly) || !writer.write(uploadImage_) || !file.commit()) {
    fail(failure);
    return;
  }
  filePath_ = path;
}
