#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/PlatformError.h"

#include <QNetworkReply>

// The platform errors the HTTP layer reports. Transport failures carry negative codes in the
// platform's numbering (time-out -1001, cancelled -999, ...); a refused answer carries its HTTP
// status as code, with its body.
namespace HttpTransferErrors {

PlatformError cancelled();
PlatformError transport(QNetworkReply::NetworkError error, const QString& description);
PlatformError httpStatus(int status, const QString& reasonPhrase, const QByteArray& body);
PlatformError unacceptableContentType(const QString& contentType, int status, const QByteArray& body);
PlatformError notJson(const QString& parseError, int status, const QByteArray& body);
PlatformError cannotReadFile(const QString& path);
PlatformError cannotWriteFile(const QString& path, const QString& reason);
// A 206 answer whose range does not start where the file on disk ends.
PlatformError badRange(qint64 answeredStart, qint64 askedStart);

}  // namespace HttpTransferErrors
