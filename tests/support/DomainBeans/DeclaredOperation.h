#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "CoreLib/Models/Base/DeclaredObject.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"

// What the engine would make of a request bean, asked of the operation registry the way the engine
// asks it: the declared path, method, response class and parameter builder of the bean's operation.
struct DeclaredOperation {
  static DeclaredOperation of(std::shared_ptr<DeclaredObject> bean);

  bool isDeclared = false;
  bool hasBuilder = false;
  QString path;
  QString method;
  QString respondClass;

  // The builder's parameters for the bean itself, or for another bean handed to the same builder.
  std::optional<QVariantMap> params(ErrorBean* errorOUT) const { return paramsFor(bean.get(), errorOUT); }
  std::optional<QVariantMap> paramsFor(const DeclaredObject* other, ErrorBean* errorOUT) const;

  std::shared_ptr<DeclaredObject> bean;
};
