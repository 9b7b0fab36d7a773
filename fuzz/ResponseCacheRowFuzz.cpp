// A row of the answer cache's table as a later run finds it, read back through the cache layer as
// the response bean of every operation the app declares. The first byte picks the operation; the
// rest is the row: its LastDate text, a line break, its RespondData text. A row reads as a response
// bean of the operation's class exactly when its answer is a JSON object and it has not expired;
// a bean it makes survives the disk cache's archive.

#include "FuzzSupport.h"

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/ClassInfo.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Services/Caches/DomainBeanCacheLayerSingleton.h"
#include "CoreLib/Services/Caches/DomainBeanCacheModel.h"
#include "CoreLib/Services/Caches/DomainBeanMemoryCacheSingleton.h"
#include "Platform/Runtime/VirtualScheduler.h"

#include <QJsonDocument>

namespace {

// A fixed clock, so that the seeds' dates stay fresh whatever day the corpus is replayed.
VirtualScheduler& fixedClock() {
  static VirtualScheduler scheduler(QDateTime::fromSecsSinceEpoch(1797033600, Qt::UTC));  // 2026-12-12
  return scheduler;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Scheduler::setCurrent(&fixedClock());
  const auto& operations = FuzzSupport::responseOperations();
  const FuzzSupport::ResponseOperation& operation = operations[data[0] % operations.size()];
  const QString row = QString::fromUtf8(FuzzSupport::bytes(data + 1, size - 1));
  const qsizetype lineBreak = row.indexOf(QLatin1Char('\n'));
  const QString lastDate = lineBreak < 0 ? row : row.left(lineBreak);
  const QString respondData = lineBreak < 0 ? QString() : row.mid(lineBreak + 1);

  // The layer keys a row by the request class's name alone; a class that is not registered is
  // stood in for by the response class.
  const ClassInfo* requestClass = ClassInfo::classNamed(operation.prefix + QStringLiteral("NetRequestBean"));
  const ClassInfo& keyClass = requestClass ? *requestClass : *operation.respondClass;
  auto& layer = DomainBeanCacheLayerSingleton::sharedInstance();
  const QString key = layer.cacheRecordPrimaryKeyWithRequestBeanClassName(keyClass.name(), {});
  DomainBeanMemoryCacheSingleton::sharedInstance().update(std::make_shared<DomainBeanCacheModel>(key, respondData, lastDate));
  const std::shared_ptr<BaseModel> bean = layer.readNetRespondBeanWithRequestBeanClass(keyClass, *operation.respondClass, {});
  // A run leaves nothing behind: libFuzzer takes memory a run keeps for a leak and scans for it.
  DomainBeanMemoryCacheSingleton::sharedInstance().remove(DomainBeanCacheModel(key, {}, {}));

  // 128 bits, so the age of any date can be told without overflowing.
  const __int128 age = __int128(fixedClock().now().toSecsSinceEpoch()) - __int128(lastDate.toLongLong());
  const bool fresh = age <= DomainBeanCacheLayerSingleton::kRecordLifetimeSeconds;
  const bool object = QJsonDocument::fromJson(respondData.toUtf8()).isObject();
  FUZZ_CHECK(bool(bean) == (fresh && object));
  if (!bean) return 0;
  FUZZ_CHECK(bean->isKindOfClass(*operation.respondClass));
  const QByteArray archived = ModelArchive::archivedData(bean);
  const auto restored = ModelArchive::unarchive<std::shared_ptr<BaseModel>>(archived);
  FUZZ_CHECK(restored && *restored);
  FUZZ_CHECK((*restored)->isKindOfClass(*operation.respondClass));
  FUZZ_CHECK(ModelArchive::archivedData(*restored) == archived);
  return 0;
}
