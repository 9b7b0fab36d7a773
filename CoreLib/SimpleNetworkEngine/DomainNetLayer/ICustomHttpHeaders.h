#pragma once

#include <QVariantMap>

// Headers every bean request carries (header name to text value).
class ICustomHttpHeaders {
 public:
  virtual ~ICustomHttpHeaders() = default;
  virtual QVariantMap customHttpHeaders() const = 0;
};
