// The archives read back at start-up, each as the type its reader asks for: the home page, the
// itinerary, the posts lists, the messages, the notices, the map of topic pages, the map of topic
// lists, the map of banners, the sign-in record and the logged-in user. The first byte picks the
// archive. Damaged bytes read as nothing; whatever reads as a value archives again to bytes that read
// back and archive once more to the very same bytes, and a list survives the copy the cache makes.

#include "FuzzSupport.h"

#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/HomepageNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TopicListNetRespondBean.h"
#include "CoreLib/DomainBeans/Content/TravelListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/MessageListNetRespondBean.h"
#include "CoreLib/DomainBeans/Conversation/NoticeListNetRespondBean.h"
#include "CoreLib/Models/Banner.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

#include <QMap>

namespace {

// The archive's bytes read as T; when they are a value, its archive is a fixed point.
template <class T>
std::optional<T> readBackChecked(QByteArrayView bytes) {
  const std::optional<T> value = ModelArchive::unarchive<T>(bytes);
  if (!value) return std::nullopt;
  const QByteArray archived = ModelArchive::archivedData(*value);
  const std::optional<T> again = ModelArchive::unarchive<T>(archived);
  FUZZ_CHECK(again);
  FUZZ_CHECK(ModelArchive::archivedData(*again) == archived);
  return value;
}

// A list as the cache reads it back: a fresh list of its own class holding the archived items.
template <class T>
void readList(QByteArrayView bytes) {
  const auto archived = readBackChecked<std::shared_ptr<T>>(bytes);
  const auto list = ListNetRespondBean::initWithCopyOther<T>(archived ? archived->get() : nullptr);
  FUZZ_CHECK(list);
  if (archived && *archived) {
    FUZZ_CHECK(list->list().size() == (*archived)->list().size());
    FUZZ_CHECK(list->isLastPage() == (*archived)->isLastPage());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArrayView bytes(data + 1, static_cast<qsizetype>(size - 1));
  switch (data[0] % 10) {
    case 0: readBackChecked<std::shared_ptr<HomepageNetRespondBean>>(bytes); break;
    case 1: readBackChecked<std::shared_ptr<TravelListNetRespondBean>>(bytes); break;
    case 2: readList<PostsListNetRespondBean>(bytes); break;
    case 3: readList<MessageListNetRespondBean>(bytes); break;
    case 4: readList<NoticeListNetRespondBean>(bytes); break;
    case 5: readBackChecked<QMap<QString, std::shared_ptr<PostsListNetRespondBean>>>(bytes); break;
    case 6:
      if (const auto lists = readBackChecked<QMap<qint64, std::shared_ptr<TopicListNetRespondBean>>>(bytes)) {
        for (const auto& list : *lists) FUZZ_CHECK(ListNetRespondBean::initWithCopyOther<TopicListNetRespondBean>(list.get()));
      }
      break;
    case 7: readBackChecked<QMap<qint64, QList<std::shared_ptr<Banner>>>>(bytes); break;
    case 8: readBackChecked<std::shared_ptr<SigninNetRespondBean>>(bytes); break;
    default: readBackChecked<std::shared_ptr<LoginNetRespondBean>>(bytes); break;
  }
  return 0;
}
