#pragma once

#include <QVariantMap>
#include <optional>

class DeclaredObject;
class ErrorBean;

// A parameter builder: turns one operation's request bean into the request's own parameters.
// Refusals answer nothing and put an ErrorBean (code 1005) in errorOUT; success answers the
// parameters and resets errorOUT to a fresh ErrorBean. errorOUT may be null.
class IParseNetRequestDomainBeanToDataDictionary {
 public:
  virtual ~IParseNetRequestDomainBeanToDataDictionary() = default;
  virtual std::optional<QVariantMap> parseNetRequestDomainBeanToDataDictionary(const DeclaredObject* netRequestDomainBean,
                                                                              ErrorBean* errorOUT) const = 0;
};
