#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanOperation.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IDomainBeanHelper.h"

// The helper of one declared operation: answers from its declaration, with the usual defaults
// (response class prefix + "NetRespondBean", every response valid, nothing to complete).
class DomainBeanHelper : public IDomainBeanHelper {
 public:
  explicit DomainBeanHelper(DomainBeanOperation operation);

  // The helper's prefix followed by the suffix.
  QString classNameWithClassNameSuffix(const QString& suffix) const;

  std::shared_ptr<const IParseNetRequestDomainBeanToDataDictionary> parseNetRequestDomainBeanToDataDictionaryFunction() const override;
  QString specialUrlPathWithNetRequestBean(const NetRequestBean& netRequestBean) const override;
  QString netRespondBeanClass() const override;
  QString misshapenDataKey(const QJsonObject& data) const override;
  bool isNetRespondBeanValidity(const std::shared_ptr<BaseModel>& netRespondBean, ErrorBean* errorOUT) const override;
  void netRespondBeanComplementWithNetRequestBean(const NetRequestBeanPtr& netRequestBean,
                                                  const std::shared_ptr<BaseModel>& netRespondBean) const override;
  QString httpMethod(const NetRequestBean& netRequestBean) const override;

 private:
  DomainBeanOperation operation_;
};
