#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"

class BaseModel;
class IDomainBeanHelper;

// Turns one answer body into the operation's response bean with the engine's strategies: unpack,
// JSON, envelope test, data getter, the response class, the operation's own validity test.
// Applies no side effects. With the engine's own strategies the bean fills straight from the bytes
// (JsonPullReader) in the same pass that reads the envelope; an answer that reader does not take
// (malformed, unusual escapes or numbers, repeated keys) goes through QJsonDocument, so both ways
// end in the same bean or the same error.
class NetRespondBeanParser {
 public:
  struct Result {
    // Null for an operation without a response class, and after an error.
    std::shared_ptr<BaseModel> netRespondBean;
    std::optional<ErrorBean> error;
    // The answer's text when it was refused after it could be unpacked (for the error report);
    // empty otherwise.
    QString text;
  };

  static Result netRespondBeanWithAnswerBody(const IDomainBeanHelper& helper, const QByteArray& body);
  // Each way alone, for tests and fuzzing to hold them to the same answers: through a QJsonDocument,
  // and streamed (nothing where the pull reader does not take the answer or the engine's strategies
  // are not its own).
  static Result netRespondBeanWithAnswerBodyThroughDocument(const IDomainBeanHelper& helper, const QByteArray& body);
  static std::optional<Result> netRespondBeanWithAnswerBodyStreamed(const IDomainBeanHelper& helper, const QByteArray& body);

 private:
  enum class Way { StreamedElseDocument, StreamedOnly, DocumentOnly };
  static std::optional<Result> answer(const IDomainBeanHelper& helper, const QByteArray& body, Way way);
};
