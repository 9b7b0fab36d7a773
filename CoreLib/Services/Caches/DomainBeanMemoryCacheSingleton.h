#pragma once

#include "CoreLib/Services/Caches/IDomainBeanCacheControl.h"
#include "Platform/Runtime/Singleton.h"

#include <QCache>
#include <QMutex>

// Cached answers of this run, in memory, in front of the disk cache that holds them all; safe from
// any thread. Bounded by an estimate of the bytes the records take: when a new record would pass
// the limit, the least recently used (stored or found) leave first, and a reader then finds them
// on disk. A record found stays whole in its holder's hands after it leaves. A record larger than
// the whole limit is not kept in memory.
class DomainBeanMemoryCacheSingleton : public Singleton<DomainBeanMemoryCacheSingleton>,
                                       public IDomainBeanCacheControl {
 public:
  // Some 800 answers of a page of 20 posts (about 10 KB of JSON each).
  static constexpr qint64 kDefaultLimitBytes = 16LL * 1024 * 1024;

  // Counts as a use of the record found.
  std::shared_ptr<DomainBeanCacheModel> query(const DomainBeanCacheModel& record) override;
  void update(const std::shared_ptr<DomainBeanCacheModel>& record) override;
  void remove(const DomainBeanCacheModel& record) override;
  void clear() override;

  qint64 limitBytes() const;
  // Shrinking the limit lets records go at once.
  void setLimitBytes(qint64 limitBytes);
  // What the records held now count against the limit.
  qint64 totalBytes() const;
  int count() const;

  // What a record counts against the limit: its three texts (two bytes a character) and a fixed
  // share for the object, its shared pointer and its place in the cache.
  static qint64 costOf(const DomainBeanCacheModel& record);

 private:
  friend class Singleton<DomainBeanMemoryCacheSingleton>;
  DomainBeanMemoryCacheSingleton();

  mutable QMutex mutex_;
  QCache<QString, std::shared_ptr<DomainBeanCacheModel>> records_;
};
