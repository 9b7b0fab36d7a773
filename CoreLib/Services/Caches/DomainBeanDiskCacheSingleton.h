#pragma once

#include "CoreLib/Services/Caches/IDomainBeanCacheControl.h"
#include "Platform/Runtime/Singleton.h"

#include <QMutex>
#include <QString>

struct sqlite3;

// Cached answers on disk: the table DomainBeanCache of the SQLite file domainbean_cache.db in the
// DomainBeanCache folder, opened when the singleton is made. A file that is not a database is
// replaced by a new one; when even that cannot be opened, the cache holds nothing. Safe from any thread.
class DomainBeanDiskCacheSingleton : public Singleton<DomainBeanDiskCacheSingleton>, public IDomainBeanCacheControl {
 public:
  static QString databasePath();

  bool isOpen() const;

  std::shared_ptr<DomainBeanCacheModel> query(const DomainBeanCacheModel& record) override;
  void update(const std::shared_ptr<DomainBeanCacheModel>& record) override;
  void remove(const DomainBeanCacheModel& record) override;
  void clear() override;

 private:
  friend class Singleton<DomainBeanDiskCacheSingleton>;
  DomainBeanDiskCacheSingleton();

  // Opens the file and makes sure the table and its placeholder row are there; false (and nothing
  // open) when the file is not usable.
  bool open(const QString& path);

  mutable QMutex mutex_;
  sqlite3* database_ = nullptr;
};
