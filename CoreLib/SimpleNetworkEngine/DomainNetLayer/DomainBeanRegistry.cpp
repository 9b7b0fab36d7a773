/*
 * Keeps the declared operations in one process-wide hash guarded by a read-write lock, and derives
 * the lookup key from a request bean's class name. Lookups hand out copies, so callers hold no
 * reference into the hash.
 */
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"

#include <QHash>
#include <QReadWriteLock>

namespace {
struct OperationRegistry {
  QReadWriteLock lock;
  QHash<QString, DomainBeanOperation> operations;
};
OperationRegistry& operationRegistry() {
  // Built on first use, so registrations run by static initialisers in other files work in
  // whatever order those run.
  static OperationRegistry instance;
  return instance;
}
}  // namespace

bool DomainBeanRegistry::registerOperation(const DomainBeanOperation& operation) {
  QWriteLocker locker(&operationRegistry().lock);
  operationRegistry().operations.insert(operation.prefix, operation);
  // The constant result lets a static bool's initialiser perform the registration.
  return true;
}

void DomainBeanRegistry::unregisterOperation(const QString& prefix) {
  QWriteLocker locker(&operationRegistry().lock);
  operationRegistry().operations.remove(prefix);
}

std::optional<DomainBeanOperation> DomainBeanRegistry::operationByPrefix(const QString& prefix) {
  QReadLocker locker(&operationRegistry().lock);
  const auto found = operationRegistry().operations.constFind(prefix);
  if (found == operationRegistry().operations.constEnd()) return std::nullopt;
  // The copy is made before the read lock is released.
  return *found;
}

QStringList DomainBeanRegistry::prefixes() {
  QReadLocker locker(&operationRegistry().lock);
  QStringList all = operationRegistry().operations.keys();
  all.sort();
  return all;
}

std::optional<QString> DomainBeanRegistry::prefixOfNetRequestBeanClassName(const QString& className) {
  // "PostsListNetRequestBean" has the match at 9 and gives "PostsList"; a bare "NetRequestBean"
  // gives an empty prefix, not nullopt.
  const qsizetype at = className.indexOf(QLatin1String("NetRequestBean"));
  if (at < 0) return std::nullopt;
  return className.left(at);
}
