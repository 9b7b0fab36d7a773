#pragma once

#include <functional>
#include <vector>

#include "CoreLib/DomainBeans/Base/ParamsBuilder.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IParseNetRequestDomainBeanToDataDictionary.h"

class ClassInfo;

// One step of an operation's parameter builder: a test that may refuse the bean, or parameters it
// writes. Steps run in the order the operation declares them; the first refusal ends the build.
using ParamStep = std::function<void(ParamsBuilder&)>;

// The parameter builder of every operation: it accepts only a bean of exactly the operation's
// request class ("传入的业务Bean的类型不符 !") and then runs the operation's declared steps.
class DeclaredParseDomainBeanToDD : public IParseNetRequestDomainBeanToDataDictionary {
 public:
  DeclaredParseDomainBeanToDD(const ClassInfo& netRequestBeanClass, std::vector<ParamStep> steps);

  std::optional<QVariantMap> parseNetRequestDomainBeanToDataDictionary(const DeclaredObject* netRequestDomainBean,
                                                                      ErrorBean* errorOUT) const override;

 private:
  const ClassInfo& netRequestBeanClass_;
  std::vector<ParamStep> steps_;
};
