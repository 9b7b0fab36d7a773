/*
 * Runs an operation's steps one after another on a single ParamsBuilder, which gathers both the
 * parameters and any refusal.
 */
#include "CoreLib/DomainBeans/DeclaredParseDomainBeanToDD.h"

// Only a reference to the class info is kept, so it must outlive this object.
DeclaredParseDomainBeanToDD::DeclaredParseDomainBeanToDD(const ClassInfo& netRequestBeanClass,
                                                         std::vector<ParamStep> steps)
    : netRequestBeanClass_(netRequestBeanClass), steps_(std::move(steps)) {}

std::optional<QVariantMap> DeclaredParseDomainBeanToDD::parseNetRequestDomainBeanToDataDictionary(
    const DeclaredObject* netRequestDomainBean, ErrorBean* errorOUT) const {
  ParamsBuilder params(netRequestDomainBean, netRequestBeanClass_, errorOUT);
  for (const ParamStep& step : steps_) {
    // Tested before the first step too, so a bean already refused is not read by any step.
    if (params.isRefused()) break;
    step(params);
  }
  return params.result();
}
