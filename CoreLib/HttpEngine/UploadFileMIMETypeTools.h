#pragma once

#include <QString>

// The MIME type an uploaded file is sent with, by its extension.
class UploadFileMIMETypeTools {
 public:
  // "jpg"/"jpeg" image/jpeg, "gif" image/gif, "png" image/png, "mp3" audio/mp3 (any letter case);
  // anything else application/octet-stream.
  static QString MIMETypeFromUploadFile(const QString& uploadFilePath);
};
