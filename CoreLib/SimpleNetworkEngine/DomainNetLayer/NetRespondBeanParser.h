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
// Applies no side effects.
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
};
