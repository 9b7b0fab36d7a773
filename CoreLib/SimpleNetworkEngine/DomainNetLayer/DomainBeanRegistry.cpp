#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"

#include <QHash>
#include <QReadWriteLock>

namespace {
struct Registry {
  QReadWriteLock lock;
  QHash<QString, DomainBeanOperation> operations;
};
Registry& registry() {
  static Registry instance;
  return instance;
}
}  // namespace

bool DomainBeanRegistry::registerOperation(const DomainBeanOperation& operation) {
  QWriteLocker locker(&registry().lock);
  registry().operations.insert(operation.prefix, operation);
  return true;
}

void DomainBeanRegistry::unregisterOperation(const QString& prefix) {
  QWriteLocker locker(&registry().lock);
  registry().operations.remove(prefix);
}

std::optional<DomainBeanOperation> DomainBeanRegistry::operationByPrefix(const QString& prefix) {
  QReadLocker locker(&registry().lock);
  const auto found = registry().operations.constFind(prefix);
  if (found == registry().operations.constEnd()) return std::nullopt;
  return *found;
}

QStringList DomainBeanRegistry::prefixes() {
  QReadLocker locker(&registry().lock);
  QStringList all = registry().operations.keys();
  all.sort();
  return all;
}

std::optional<QString> DomainBeanRegistry::prefixOfNetRequestBeanClassName(const QString& className) {
  const qsizetype at = className.indexOf(QLatin1String("NetRequestBean"));
  if (at < 0) return std::nullopt;
  return className.left(at);
}
