#include "Platform/Runtime/OwnerBinding.h"

#include <memory>

Disposable OwnerBinding::disposeWithOwner(QObject* owner, const Disposable& work) {
  if (!owner) {
    work.dispose();
    return Disposable();
  }
  // The connection is dropped as soon as the work ends, so a long-lived owner collects no stale
  // connections from finished requests.
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(owner, &QObject::destroyed, [work] { work.dispose(); });
  return Disposable([connection] { QObject::disconnect(*connection); });
}
