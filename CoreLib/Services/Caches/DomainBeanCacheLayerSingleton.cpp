/*
 * Looks up a request's answer in memory, then on disk, and builds a new bean from its JSON text,
 * while a write hands one shared record to both stores. Both directions derive the key from the
 * class name and parameters, so a read finds only what was written under the same ones. Age is
 * checked on reading, so an expired record can stay stored until it is asked for.
 */
#include "CoreLib/Services/Caches/DomainBeanCacheLayerSingleton.h"

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Services/Caches/DomainBeanDiskCacheSingleton.h"
#include "CoreLib/Services/Caches/DomainBeanMemoryCacheSingleton.h"
#include "CoreLib/Utils/MD5.h"
#include "Platform/Runtime/Scheduler.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

qint64 nowSeconds() { return Scheduler::current().now().toSecsSinceEpoch(); }

}  // namespace

QString DomainBeanCacheLayerSingleton::cacheRecordPrimaryKeyWithRequestBeanClassName(
    const QString& requestBeanClassName, const QVariantMap& requestParams) const {
  QString text = requestBeanClassName;
  // QVariantMap iterates in key order, so the order of insertion does not matter: class X with b=2
  // and a=1 gives "Xa1b2" before hashing.
  for (auto it = requestParams.cbegin(); it != requestParams.cend(); ++it) text += it.key() + it.value().toString();
  return MD5::md5(text);
}

std::shared_ptr<BaseModel> DomainBeanCacheLayerSingleton::readNetRespondBeanWithRequestBeanClass(
    const ClassInfo& requestBeanClass, const ClassInfo& respondBeanClass, const QVariantMap& requestParams) {
  auto& memory = DomainBeanMemoryCacheSingleton::sharedInstance();
  auto& disk = DomainBeanDiskCacheSingleton::sharedInstance();
  // Only the key matters for query and remove, so the other two texts stay empty.
  const DomainBeanCacheModel key(cacheRecordPrimaryKeyWithRequestBeanClassName(requestBeanClass.name(), requestParams),
                                 QString(), QString());
  auto record = memory.query(key);
  if (!record) record = disk.query(key);
  if (!record) return nullptr;

  // A date that is not a number reads as 0, so such a record counts as expired. The date comes from
  // the file: compared with the oldest time still fresh, no date can overflow the subtraction.
  if (record->lastDate().toLongLong() < nowSeconds() - kRecordLifetimeSeconds) {
    // The limit is 604800 seconds: at time 1000000 a record stamped 395200 is still read, one
    // stamped 395199 goes. It must leave both stores, or the disk copy would be found next time.
    memory.remove(key);
    disk.remove(key);
    return nullptr;
  }
  const QJsonDocument answer = QJsonDocument::fromJson(record->respondData().toUtf8());
  if (!answer.isObject()) return nullptr;
  return std::dynamic_pointer_cast<BaseModel>(respondBeanClass.createWithDictionary(answer.object()));
}

void DomainBeanCacheLayerSingleton::writeNetRespondBeanWithRequestBeanClass(const ClassInfo& requestBeanClass,
                                                                           const QVariantMap& requestParams,
                                                                           const QString& respondData) {
  const auto record = std::make_shared<DomainBeanCacheModel>(
      cacheRecordPrimaryKeyWithRequestBeanClassName(requestBeanClass.name(), requestParams), respondData,
      QString::number(nowSeconds()));
  DomainBeanMemoryCacheSingleton::sharedInstance().update(record);
  DomainBeanDiskCacheSingleton::sharedInstance().update(record);
}
