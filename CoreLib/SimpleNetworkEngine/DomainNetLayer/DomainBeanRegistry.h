#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanOperation.h"

// Every server operation the app knows, by prefix. The app's operations are declared once each, in
// their request bean's .cpp, through declareDomainBean (CoreLib/DomainBeans/DomainBeanDeclaration.h);
// registerOperation is what that ends in, and what tests use for operations of their own:
//
//   static const bool registered = DomainBeanRegistry::registerOperation(
//       {.prefix = "Probe", .path = "probe", .httpMethod = "POST",
//        .parseNetRequestDomainBeanToDataDictionary = std::make_shared<ProbeParseDomainBeanToDD>()});
//
// A second declaration of the same prefix replaces the first. Safe from any thread.
class DomainBeanRegistry {
 public:
  static bool registerOperation(const DomainBeanOperation& operation);
  static void unregisterOperation(const QString& prefix);
  static std::optional<DomainBeanOperation> operationByPrefix(const QString& prefix);
  // The prefixes of every declared operation, sorted.
  static QStringList prefixes();
  // The prefix of a request bean's class name: the text before the first "NetRequestBean", or
  // nothing when the name has none.
  static std::optional<QString> prefixOfNetRequestBeanClassName(const QString& className);
};
