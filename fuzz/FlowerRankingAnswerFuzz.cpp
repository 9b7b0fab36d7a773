// The server's answers of the gifts (the first byte picks one): giving flowers, buying them, a tip,
// the week's flower ranking of the givers and the star's page with its flowers of the week; through
// the engine's whole answer path, the promises being FuzzSupport::checkAnswer's.

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QStringList& operations = FuzzSupport::answerOperations(QStringLiteral("FlowerRankingAnswer"));
  FuzzSupport::checkAnswer(operations, data, size);
  return 0;
}
