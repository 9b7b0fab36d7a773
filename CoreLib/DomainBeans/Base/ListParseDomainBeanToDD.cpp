#include "CoreLib/DomainBeans/Base/ListParseDomainBeanToDD.h"

#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/Base/ParamsBuilder.h"

std::optional<QVariantMap> ListParseDomainBeanToDD::parseNetRequestDomainBeanToDataDictionary(
    const DeclaredObject* netRequestDomainBean, ErrorBean* errorOUT) const {
  ParamsBuilder params =
      ParamsBuilder::forKindOfClass(netRequestDomainBean, ListNetRequestBean::staticClassInfo(), errorOUT);
  if (params.isRefused()) return std::nullopt;
  const auto& bean = params.bean<ListNetRequestBean>();
  QVariantMap anchor;
  addAnchorParams(anchor, bean.anchorId(), bean.direction());
  for (auto it = anchor.begin(); it != anchor.end(); ++it) params.put(it.key(), it.value());
  return params.result();
}

void ListParseDomainBeanToDD::addAnchorParams(QVariantMap& params, const QString& anchorId, int direction) {
  if (anchorId.isEmpty()) return;
  params.insert(QStringLiteral("time"), anchorId);
  params.insert(QStringLiteral("forward"),
                direction == ListRequestDirectionEnumRefresh ? QStringLiteral("true") : QStringLiteral("false"));
}
