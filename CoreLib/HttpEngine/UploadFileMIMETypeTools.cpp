/*
 * Looks up the last suffix in lower case without opening the file: "a.png.GIF" gives image/gif,
 * and a name with no suffix the default.
 */
#include "CoreLib/HttpEngine/UploadFileMIMETypeTools.h"

#include <QFileInfo>
#include <QHash>

QString UploadFileMIMETypeTools::MIMETypeFromUploadFile(const QString& uploadFilePath) {
  static const QHash<QString, QString> byExtension = {
      {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"gif", "image/gif"}, {"png", "image/png"}, {"mp3", "audio/mp3"},
  };
  return byExtension.value(QFileInfo(uploadFilePath).suffix().toLower(), QStringLiteral("application/octet-stream"));
}
