#pragma once

#include "CoreLib/Services/Caches/IDomainBeanCacheControl.h"
#include "Platform/Runtime/Singleton.h"

#include <QHash>
#include <QMutex>

// Cached answers of this run, in memory; safe from any thread.
class DomainBeanMemoryCacheSingleton : public Singleton<DomainBeanMemoryCacheSingleton>,
                                       public IDomainBeanCacheControl {
 public:
  std::shared_ptr<DomainBeanCacheModel> query(const DomainBeanCacheModel& record) override;
  void update(const std::shared_ptr<DomainBeanCacheModel>& record) override;
  void remove(const DomainBeanCacheModel& record) override;
  void clear() override;

 private:
  friend class Singleton<DomainBeanMemoryCacheSingleton>;
  DomainBeanMemoryCacheSingleton() = default;

  QMutex mutex_;
  QHash<QString, std::shared_ptr<DomainBeanCacheModel>> records_;
};
