// Archive bytes read back from the disk cache: a page of posts, the logged-in user's record and the
// cache's map of pages. Damaged bytes read as nothing; whatever reads as a value archives again and
// reads back as a value of the same shape.

#include "FuzzSupport.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/LoginNetRespondBean.h"

#include <QMap>

namespace {

template <class T>
std::optional<T> archivedAgain(const T& value) {
  return ModelArchive::unarchive<T>(ModelArchive::archivedData(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));

  if (const auto page = ModelArchive::unarchiveObject<PostsListNetRespondBean>(bytes)) {
    const auto again = archivedAgain(page);
    FUZZ_CHECK(again && *again);
    FUZZ_CHECK((*again)->list().size() == page->list().size());
  }

  if (const auto user = ModelArchive::unarchiveObject<LoginNetRespondBean>(bytes)) {
    const auto again = archivedAgain(user);
    FUZZ_CHECK(again && *again);
    FUZZ_CHECK((*again)->userId() == user->userId());
  }

  using Pages = QMap<QString, std::shared_ptr<PostsListNetRespondBean>>;
  if (const auto pages = ModelArchive::unarchive<Pages>(bytes)) {
    const auto again = archivedAgain(*pages);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->keys() == pages->keys());
  }
  return 0;
}
