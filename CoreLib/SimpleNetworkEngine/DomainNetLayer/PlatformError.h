#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A transport failure as the HTTP layer reports it: what the platform's error object carried.
// The engine turns it into an ErrorBean (code and localized message); the HTTP status and the
// answer body stay available for callers that want to look closer.
struct PlatformError {
  // The platform's error code: an HTTP status (100..599) for a refused answer, a negative value
  // for transport failures (time-out, no connection, cancelled).
  qint64 code = 0;
  // Where the code comes from, for example "HTTP" or "Network".
  QString domain;
  // The human-readable description of the failure.
  QString localizedDescription;
  // The HTTP status of the answer, 0 when no answer arrived.
  int httpStatusCode = 0;
  // The body of a refused answer, empty when none arrived.
  QByteArray responseBody;
};
