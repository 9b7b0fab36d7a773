// The server's answers of the topic operations (the first byte picks one): topic lists and search,
// a topic's detail, creating, following and unfollowing a topic, and the banners above the hot
// topics; through the engine's whole answer path, the promises being FuzzSupport::checkAnswer's.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QStringList& operations = FuzzSupport::answerOperations(QStringLiteral("TopicAnswer"));
  FuzzSupport::checkAnswer(operations, data, size);
  return 0;
}
