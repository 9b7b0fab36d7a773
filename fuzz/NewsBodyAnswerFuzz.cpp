// The server's answer to a news body (the page's HTML text), through the engine's whole answer
// path; the promises are FuzzSupport::checkAnswer's.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QStringList& operations = FuzzSupport::answerOperations(QStringLiteral("NewsBodyAnswer"));
  FuzzSupport::checkAnswer(operations, data, size);
  return 0;
}
