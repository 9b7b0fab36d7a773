#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRequestBean.h"

class BaseModel;
class ErrorBean;
class IParseNetRequestDomainBeanToDataDictionary;

// What the engine needs to know about one server operation.
class IDomainBeanHelper {
 public:
  virtual ~IDomainBeanHelper() = default;
  // The operation's parameter builder; nullptr when it sends only the public parameters.
  virtual std::shared_ptr<const IParseNetRequestDomainBeanToDataDictionary> parseNetRequestDomainBeanToDataDictionaryFunction() const = 0;
  // The operation's path on the server, such as "topiclist".
  virtual QString specialUrlPathWithNetRequestBean(const NetRequestBean& netRequestBean) const = 0;
  // The class name of the response bean; empty when the operation has none.
  virtual QString netRespondBeanClass() const = 0;
  // The first key the answer's data lacks or holds with another type than the operation needs;
  // empty when the data has the operation's shape.
  virtual QString misshapenDataKey(const QJsonObject& data) const = 0;
  // Whether a response bean built from a valid envelope is usable; the reason goes to errorOUT.
  virtual bool isNetRespondBeanValidity(const std::shared_ptr<BaseModel>& netRespondBean, ErrorBean* errorOUT) const = 0;
  // Completes the response from its request before anyone sees it.
  virtual void netRespondBeanComplementWithNetRequestBean(const NetRequestBeanPtr& netRequestBean,
                                                          const std::shared_ptr<BaseModel>& netRespondBean) const = 0;
  // "GET", "POST" or "PUT".
  virtual QString httpMethod(const NetRequestBean& netRequestBean) const = 0;
};
