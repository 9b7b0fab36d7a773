/*
 * Answers the engine's questions about one operation out of a declaration held by value. For the
 * path, the method, the validity test and the completion step, a callback in the declaration takes
 * precedence; without one the plain field or a default applies. The helper does not alter the
 * declaration after construction.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"

DomainBeanHelper::DomainBeanHelper(DomainBeanOperation operation) : operation_(std::move(operation)) {}

QString DomainBeanHelper::classNameWithClassNameSuffix(const QString& suffix) const { return operation_.prefix + suffix; }

std::shared_ptr<const IParseNetRequestDomainBeanToDataDictionary>
DomainBeanHelper::parseNetRequestDomainBeanToDataDictionaryFunction() const {
  return operation_.parseNetRequestDomainBeanToDataDictionary;
}

QString DomainBeanHelper::specialUrlPathWithNetRequestBean(const NetRequestBean& netRequestBean) const {
  if (operation_.pathForNetRequestBean) return operation_.pathForNetRequestBean(netRequestBean);
  return operation_.path;
}

QString DomainBeanHelper::netRespondBeanClass() const {
  if (!operation_.netRespondBeanClassName.isEmpty()) return operation_.netRespondBeanClassName;
  return classNameWithClassNameSuffix(QStringLiteral("NetRespondBean"));
}

// Returns the first key, in declaration order, whose value has the wrong type, or an empty string
// when the data fits. QJsonObject::value gives Undefined for an absent key, so a missing key fails
// the same comparison: with "list" declared as Array, both {} and {"list": null} return "list".
QString DomainBeanHelper::misshapenDataKey(const QJsonObject& data) const {
  for (const auto& [key, type] : operation_.dataShape)
    if (data.value(key).type() != type) return key;
  return {};
}

bool DomainBeanHelper::isNetRespondBeanValidity(const std::shared_ptr<BaseModel>& netRespondBean,
                                                ErrorBean* errorOUT) const {
  // Only the callback can write errorOUT; the default answer leaves it untouched.
  if (operation_.isNetRespondBeanValidity) return operation_.isNetRespondBeanValidity(netRespondBean, errorOUT);
  return true;
}

void DomainBeanHelper::netRespondBeanComplementWithNetRequestBean(const NetRequestBeanPtr& netRequestBean,
                                                                  const std::shared_ptr<BaseModel>& netRespondBean) const {
  if (operation_.netRespondBeanComplement) operation_.netRespondBeanComplement(netRequestBean, netRespondBean);
}

QString DomainBeanHelper::httpMethod(const NetRequestBean& netRequestBean) const {
  if (operation_.httpMethodForNetRequestBean) return operation_.httpMethodForNetRequestBean(netRequestBean);
  return operation_.httpMethod;
}
