// The file server's answer to an upload: either the file's id or an upload-answer error, never both
// and never neither.

#include "FuzzSupport.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorCodeEnum.h"
#include "CoreLib/Utils/ProjectHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString body = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  ErrorBean error;
  const QString fileId = ProjectHelper::uploadFileIdFromServerResponseBody(body, &error);
  FUZZ_CHECK(fileId.isEmpty() == (error.errorCode() == ErrorCodeEnumUploadAnswer));
  return 0;
}
