// The server's answers of the welfare operations (the first byte picks one): the welfare list, a
// welfare's detail, taking part and the prop exchange; through the engine's whole answer path, the
// promises being FuzzSupport::checkAnswer's.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QStringList& operations = FuzzSupport::answerOperations(QStringLiteral("WelfareAnswer"));
  FuzzSupport::checkAnswer(operations, data, size);
  return 0;
}
