#pragma once

#include "Platform/Runtime/Singleton.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class BaseModel;
class ClassInfo;

// A cache of raw server answers keyed by the request (its bean class and parameters), kept in memory
// and on disk and read back as a response bean for 7 days. The request engine does not consult it.
class DomainBeanCacheLayerSingleton : public Singleton<DomainBeanCacheLayerSingleton> {
 public:
  // Records older than this (in seconds) are dropped when read.
  static constexpr qint64 kRecordLifetimeSeconds = 7 * 24 * 60 * 60;

  // MD5 (32 lower-case hex digits) of the class name followed by each parameter's key and value, in
  // the map's order.
  QString cacheRecordPrimaryKeyWithRequestBeanClassName(const QString& requestBeanClassName,
                                                        const QVariantMap& requestParams) const;

  // A new response bean of respondBeanClass made from the stored answer; null when nothing is
  // stored, the record has expired (it is then removed), the answer is not a JSON object or the
  // class cannot be made.
  std::shared_ptr<BaseModel> readNetRespondBeanWithRequestBeanClass(const ClassInfo& requestBeanClass,
                                                                    const ClassInfo& respondBeanClass,
                                                                    const QVariantMap& requestParams);

  // Stores the answer's JSON text, stamped with the present time, in memory and on disk.
  void writeNetRespondBeanWithRequestBeanClass(const ClassInfo& requestBeanClass, const QVariantMap& requestParams,
                                               const QString& respondData);

 private:
  friend class Singleton<DomainBeanCacheLayerSingleton>;
  DomainBeanCacheLayerSingleton() = default;
};
