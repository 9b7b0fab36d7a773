#pragma once

#include "CoreLib/Services/Caches/DomainBeanCacheModel.h"

#include <memory>

// What the memory and the disk store of cached answers both do. Records are found by primaryKey.
class IDomainBeanCacheControl {
 public:
  virtual ~IDomainBeanCacheControl() = default;

  // The stored record with the key of `record`, or null.
  virtual std::shared_ptr<DomainBeanCacheModel> query(const DomainBeanCacheModel& record) = 0;
  // Stores `record`, replacing one with the same key.
  virtual void update(const std::shared_ptr<DomainBeanCacheModel>& record) = 0;
  // Forgets the record with the key of `record`.
  virtual void remove(const DomainBeanCacheModel& record) = 0;
  virtual void clear() = 0;
};
