/*
 * Turns a list request into its paging parameters by passing the bean's own anchor and direction
 * to ParamsBuilder.
 */
#include "CoreLib/DomainBeans/Base/ListParseDomainBeanToDD.h"

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/Base/ParamsBuilder.h"

std::optional<QVariantMap> ListParseDomainBeanToDD::parseNetRequestDomainBeanToDataDictionary(
    const DeclaredObject* netRequestDomainBean, ErrorBean* errorOUT) const {
  ParamsBuilder params =
      ParamsBuilder::forKindOfClass(netRequestDomainBean, ListNetRequestBean::staticClassInfo(), errorOUT);
  // After a refusal the bean may be null or of another class, so bean() must not be reached.
  if (!params.isRefused()) {
    const auto& bean = params.bean<ListNetRequestBean>();
    params.anchor(bean.anchorId(), bean.direction());
  }
  return params.result();
}
