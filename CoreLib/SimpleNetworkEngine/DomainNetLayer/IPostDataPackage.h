#pragma once

#include <QByteArray>
#include <QVariantMap>

// Turns a parameter dictionary into a request body of the server's own format. No request of this
// app uses one: requests go down with the HTTP layer's form encoding.
class IPostDataPackage {
 public:
  virtual ~IPostDataPackage() = default;
  virtual QByteArray packagePostDataWithParamsDictionary(const QVariantMap& params) const = 0;
};
