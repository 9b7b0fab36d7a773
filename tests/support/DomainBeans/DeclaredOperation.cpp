/*
 * Finds a request bean's operation by the prefix of its class name and copies out what that
 * operation declares. `of` takes this snapshot once, while `paramsFor` repeats the lookup from the
 * stored bean on each call.
 */
#include "support/DomainBeans/DeclaredOperation.h"

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/IParseNetRequestDomainBeanToDataDictionary.h"

DeclaredOperation DeclaredOperation::of(std::shared_ptr<DeclaredObject> bean) {
  DeclaredOperation op;
  op.bean = std::move(bean);
  const auto prefix = DomainBeanRegistry::prefixOfNetRequestBeanClassName(op.bean->className());
  const auto operation = prefix ? DomainBeanRegistry::operationByPrefix(*prefix) : std::nullopt;
  // An undeclared bean leaves the flags false and the strings empty but stays stored, so
  // `paramsFor` can still be called and answers nullopt.
  if (!operation) return op;
  const DomainBeanHelper helper(*operation);
  op.isDeclared = true;
  op.hasBuilder = helper.parseNetRequestDomainBeanToDataDictionaryFunction() != nullptr;
  op.path = helper.specialUrlPathWithNetRequestBean(*op.bean);
  op.method = helper.httpMethod(*op.bean);
  op.respondClass = helper.netRespondBeanClass();
  return op;
}

std::optional<QVariantMap> DeclaredOperation::paramsFor(const DeclaredObject* other, ErrorBean* errorOUT) const {
  // The stored bean's class picks the builder, not the class of `other`, so a bean of another
  // class reaches it as it is.
  const auto prefix = DomainBeanRegistry::prefixOfNetRequestBeanClassName(bean->className());
  const auto operation = prefix ? DomainBeanRegistry::operationByPrefix(*prefix) : std::nullopt;
  if (!operation || !operation->parseNetRequestDomainBeanToDataDictionary) return std::nullopt;
  return operation->parseNetRequestDomainBeanToDataDictionary->parseNetRequestDomainBeanToDataDictionary(other, errorOUT);
}
