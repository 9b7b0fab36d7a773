#pragma once

#include <QString>
#include <optional>

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanOperation.h"

// Every server operation the app knows, by prefix. Operations are declared once each:
//
//   static const bool registered = DomainBeanRegistry::registerOperation(
//       {.prefix = "TopicList", .path = "topiclist", .httpMethod = "POST",
//        .parseNetRequestDomainBeanToDataDictionary = std::make_shared<TopicListParseDomainBeanToDD>()});
//
// A second declaration of the same prefix replaces the first. Safe from any thread.
class DomainBeanRegistry {
 public:
  static bool registerOperation(const DomainBeanOperation& operation);
  static void unregisterOperation(const QString& prefix);
  static std::optional<DomainBeanOperation> operationByPrefix(const QString& prefix);
  // The prefix of a request bean's class name: the text before the first "NetRequestBean", or
  // nothing when the name has none.
  static std::optional<QString> prefixOfNetRequestBeanClassName(const QString& className);
};
