// The server's answers of the messages (the first byte picks one): the message and notice lists,
// the heartbeat's unread counts, and the message board's list, writing, replying and deleting;
// through the engine's whole answer path, the promises being FuzzSupport::checkAnswer's.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QStringList& operations = FuzzSupport::answerOperations(QStringLiteral("MessageAnswer"));
  FuzzSupport::checkAnswer(operations, data, size);
  return 0;
}
