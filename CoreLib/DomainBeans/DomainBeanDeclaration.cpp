/*
 * Turns a request class and its response class into a registered operation, filling in the prefix
 * and the response class name.
 */
#include "CoreLib/DomainBeans/DomainBeanDeclaration.h"

namespace DomainBeanDeclaration {

bool declare(const ClassInfo& netRequestBeanClass, const ClassInfo& netRespondBeanClass,
             DomainBeanOperation operation) {
  const auto prefix = DomainBeanRegistry::prefixOfNetRequestBeanClassName(netRequestBeanClass.name());
  Q_ASSERT_X(prefix, "declareDomainBean", "a request bean's class name ends in NetRequestBean");
  // In builds without asserts a misnamed class ends here with false, before either class is
  // registered.
  if (!prefix) return false;
  ClassInfo::registerClass(netRequestBeanClass);
  ClassInfo::registerClass(netRespondBeanClass);
  operation.prefix = *prefix;
  operation.netRespondBeanClassName = netRespondBeanClass.name();
  return DomainBeanRegistry::registerOperation(operation);
}

}  // namespace DomainBeanDeclaration
