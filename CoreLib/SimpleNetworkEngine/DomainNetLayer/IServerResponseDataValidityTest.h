#pragma once

#include <QJsonObject>

class ErrorBean;

// Whether a parsed answer is a successful envelope; the reason goes to errorOUT (when given).
class IServerResponseDataValidityTest {
 public:
  virtual ~IServerResponseDataValidityTest() = default;
  virtual bool isServerResponseDataValid(const QJsonObject& envelope, ErrorBean* errorOUT) const = 0;
};
