#pragma once

#include <QVariantMap>
#include <optional>

class ErrorBean;

// The parameters every bean request carries before the operation's own.
class INetRequestPublicParams {
 public:
  virtual ~INetRequestPublicParams() = default;
  // Nothing, with the reason in errorOUT (when given), when they cannot be made.
  virtual std::optional<QVariantMap> publicParamsWithErrorOUT(ErrorBean* errorOUT) const = 0;
};
