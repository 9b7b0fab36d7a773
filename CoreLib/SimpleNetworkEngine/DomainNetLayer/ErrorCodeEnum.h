#pragma once

// The codes the client makes itself. Every other code an ErrorBean carries is a server status or a
// transport error code (negative values such as time-outs and lost connections).
enum ErrorCodeEnum : int {
  // A fresh ErrorBean before any code is set.
  ErrorCodeEnumNone = -2014,
  // The answer of a file upload is unusable; also the post submitter's own checks.
  ErrorCodeEnumUploadAnswer = -1,
  // No helper for the request bean's class, no handle from the HTTP layer, or no stub answer.
  ErrorCodeEnumNoHelper = 1001,
  // No request bean, or an empty path or address.
  ErrorCodeEnumBadArgument = 1002,
  // A parameter builder refused the bean (wrong class, missing or invalid field).
  ErrorCodeEnumBadRequestBean = 1005,
  // The alternative HTTP layer failed to prepare the download target.
  ErrorCodeEnumDownloadFile = 1006,
  // The answer had no body.
  ErrorCodeEnumNoResponseData = 2001,
  // The body did not decode as UTF-8 text.
  ErrorCodeEnumUnpackFailed = 2002,
  // The text is not a JSON object.
  ErrorCodeEnumNotDictionary = 2003,
  // An answer that carries the user record has no userId.
  ErrorCodeEnumNoUserId = 2005,
  // Status 1 without data.
  ErrorCodeEnumNoData = 2006,
  // The envelope has no status.
  ErrorCodeEnumNoStatus = 2007,
};
