/*
 * Wraps a QCache, which does the eviction by cost, in a mutex that every access takes, lookups
 * included. The cache owns small heap-allocated shared pointers, not the records themselves, so
 * evicting one only drops the cache's share.
 */
#include "CoreLib/Services/Caches/DomainBeanMemoryCacheSingleton.h"

DomainBeanMemoryCacheSingleton::DomainBeanMemoryCacheSingleton() : records_(kDefaultLimitBytes) {}

std::shared_ptr<DomainBeanCacheModel> DomainBeanMemoryCacheSingleton::query(const DomainBeanCacheModel& record) {
  QMutexLocker lock(&mutex_);
  // The pointer belongs to the cache and may dangle after the next change, so the shared pointer
  // is copied while the lock is held. The lookup also reorders the entries by use, so it needs the
  // lock like a write.
  const std::shared_ptr<DomainBeanCacheModel>* found = records_.object(record.primaryKey());
  return found ? *found : nullptr;
}

void DomainBeanMemoryCacheSingleton::update(const std::shared_ptr<DomainBeanCacheModel>& record) {
  if (!record) return;
  QMutexLocker lock(&mutex_);
  // QCache deletes the copy itself when it refuses it; the key's older record leaves either way.
  records_.insert(record->primaryKey(), new std::shared_ptr<DomainBeanCacheModel>(record), costOf(*record));
}

void DomainBeanMemoryCacheSingleton::remove(const DomainBeanCacheModel& record) {
  QMutexLocker lock(&mutex_);
  records_.remove(record.primaryKey());
}

void DomainBeanMemoryCacheSingleton::clear() {
  QMutexLocker lock(&mutex_);
  records_.clear();
}

qint64 DomainBeanMemoryCacheSingleton::limitBytes() const {
  QMutexLocker lock(&mutex_);
  return records_.maxCost();
}

void DomainBeanMemoryCacheSingleton::setLimitBytes(qint64 limitBytes) {
  QMutexLocker lock(&mutex_);
  records_.setMaxCost(limitBytes);
}

qint64 DomainBeanMemoryCacheSingleton::totalBytes() const {
  QMutexLocker lock(&mutex_);
  return records_.totalCost();
}

int DomainBeanMemoryCacheSingleton::count() const {
  QMutexLocker lock(&mutex_);
  return static_cast<int>(records_.count());
}

qint64 DomainBeanMemoryCacheSingleton::costOf(const DomainBeanCacheModel& record) {
  // The object with its shared pointer's block, the cache's node and the texts' headers, roughly.
  constexpr qint64 kFixedShareBytes = 192;
  // A 32-character key, a 10000-character answer and a 10-digit date cost 192 + 2 * 10042 = 20276
  // bytes, so the default limit holds 827 such records.
  return kFixedShareBytes +
         2 * (record.primaryKey().size() + record.respondData().size() + record.lastDate().size());
}
