#include "CoreLib/Services/Caches/DomainBeanMemoryCacheSingleton.h"

std::shared_ptr<DomainBeanCacheModel> DomainBeanMemoryCacheSingleton::query(const DomainBeanCacheModel& record) {
  QMutexLocker lock(&mutex_);
  return records_.value(record.primaryKey());
}

void DomainBeanMemoryCacheSingleton::update(const std::shared_ptr<DomainBeanCacheModel>& record) {
  if (!record) return;
  QMutexLocker lock(&mutex_);
  records_.insert(record->primaryKey(), record);
}

void DomainBeanMemoryCacheSingleton::remove(const DomainBeanCacheModel& record) {
  QMutexLocker lock(&mutex_);
  records_.remove(record.primaryKey());
}

void DomainBeanMemoryCacheSingleton::clear() {
  QMutexLocker lock(&mutex_);
  records_.clear();
}
