#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IParseNetRequestDomainBeanToDataDictionary.h"

// The anchor parameters of an anchor-paged list request: `time` = the anchor and `forward` = "true"
// for newer items or "false" for older ones; nothing when the anchor is empty. Accepts any
// ListNetRequestBean. Builders that take the anchor from elsewhere (the list cache) use
// ParamsBuilder::anchor, the same rule.
class ListParseDomainBeanToDD : public IParseNetRequestDomainBeanToDataDictionary {
 public:
  std::optional<QVariantMap> parseNetRequestDomainBeanToDataDictionary(const DeclaredObject* netRequestDomainBean,
                                                                      ErrorBean* errorOUT) const override;
};
