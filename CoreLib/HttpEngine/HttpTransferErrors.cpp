/*
 * Makes the PlatformError values for the ways a transfer can fail. The public functions go through
 * make(), which sets the "Network" domain; httpStatus() then replaces it with "HTTP". The status
 * and body of an answer are kept by httpStatus(), unacceptableContentType() and notJson(); the
 * others leave status 0 and an empty body.
 */
#include "CoreLib/HttpEngine/HttpTransferErrors.h"

namespace HttpTransferErrors {
namespace {

// The values are all negative, so none can be taken for an HTTP status, which httpStatus() uses as
// its code.
enum PlatformErrorCode : qint64 {
  Unknown = -1,
  Cancelled = -999,
  BadUrl = -1000,
  TimedOut = -1001,
  CannotFindHost = -1003,
  CannotConnectToHost = -1004,
  NetworkConnectionLost = -1005,
  NotConnectedToInternet = -1009,
  BadServerResponse = -1011,
  CannotDecodeContentData = -1016,
  FileDoesNotExist = -1100,
  SecureConnectionFailed = -1200,
  ServerCertificateUntrusted = -1202,
  CannotWriteToFile = -3003,
};

PlatformError make(qint64 code, const QString& description, int status = 0, const QByteArray& body = {}) {
  PlatformError error;
  error.code = code;
  error.domain = QStringLiteral("Network");
  error.localizedDescription = description;
  error.httpStatusCode = status;
  error.responseBody = body;
  return error;
}

qint64 codeOf(QNetworkReply::NetworkError error) {
  switch (error) {
    // A deliberate cancel ends a reply with this same Qt error, so it has to be reported through
    // cancelled(): from here it would read as -1001 and not -999.
    case QNetworkReply::OperationCanceledError:  // a transfer time-out aborts the reply
    case QNetworkReply::TimeoutError:
      return TimedOut;
    case QNetworkReply::HostNotFoundError:
      return CannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
      return CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
      return NetworkConnectionLost;
    // No route to anywhere: the machine has no network.
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
      return NotConnectedToInternet;
    case QNetworkReply::SslHandshakeFailedError:
      return ServerCertificateUntrusted;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
      return BadUrl;
    case QNetworkReply::ProtocolFailure:
      return BadServerResponse;
    // Qt's error for a 404, ContentNotFoundError, ends here as -1; httpStatus() is what keeps the
    // number.
    default:
      return Unknown;
  }
}

}  // namespace

PlatformError cancelled() { return make(Cancelled, QStringLiteral("cancelled")); }

PlatformError transport(QNetworkReply::NetworkError error, const QString& description) {
  return make(codeOf(error), description);
}

PlatformError httpStatus(int status, const QString& reasonPhrase, const QByteArray& body) {
  // A 404 with "Not Found" gives code 404 and "Request failed: not found (404)".
  PlatformError error = make(status, QStringLiteral("Request failed: %1 (%2)").arg(reasonPhrase.toLower()).arg(status), status, body);
  error.domain = QStringLiteral("HTTP");
  return error;
}

PlatformError unacceptableContentType(const QString& contentType, int status, const QByteArray& body) {
  return make(CannotDecodeContentData, QStringLiteral("Request failed: unacceptable content-type: %1").arg(contentType), status, body);
}

// Shares its code with unacceptableContentType(), so the description is what tells the two apart.
PlatformError notJson(const QString& parseError, int status, const QByteArray& body) {
  return make(CannotDecodeContentData, QStringLiteral("The answer is not valid JSON: %1").arg(parseError), status, body);
}

PlatformError cannotReadFile(const QString& path) {
  return make(FileDoesNotExist, QStringLiteral("The file “%1” couldn’t be read.").arg(path));
}

PlatformError cannotWriteFile(const QString& path, const QString& reason) {
  // Both texts go in with one arg() call, so a "%2" inside the path is not replaced by the reason.
  return make(CannotWriteToFile, QStringLiteral("The file “%1” couldn’t be written: %2").arg(path, reason));
}

// Asked from 1000 and answered from 0, the bytes would land at the wrong offset if appended to the
// partial file.
PlatformError badRange(qint64 answeredStart, qint64 askedStart) {
  return make(BadServerResponse,
              QStringLiteral("The server answered bytes from %1 on where %2 were asked for.").arg(answeredStart).arg(askedStart));
}

}  // namespace HttpTransferErrors
