#pragma once

#include <QString>

// Codes of a failed picture load. An answer the server refused carries its HTTP status as code
// instead (404, 500, ...); transport failures keep the platform's numbering, as the HTTP layer does.
enum ImageLoadErrorCode : int {
  ImageLoadErrorCodeNone = 0,
  ImageLoadErrorCodeUnknown = -1,
  ImageLoadErrorCodeBadURL = -1000,
  ImageLoadErrorCodeTimedOut = -1001,
  ImageLoadErrorCodeCannotFindHost = -1003,
  ImageLoadErrorCodeCannotConnectToHost = -1004,
  ImageLoadErrorCodeNetworkConnectionLost = -1005,
  ImageLoadErrorCodeNoDownloadEngine = -1009,
  ImageLoadErrorCodeCannotDecodeContentData = -1016,
};

// Why a picture did not arrive; code ImageLoadErrorCodeNone means it did.
struct ImageLoadError {
  int code = ImageLoadErrorCodeNone;
  QString message;

  bool isError() const { return code != ImageLoadErrorCodeNone; }
};
