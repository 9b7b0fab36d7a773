// A server answer to the posts list, through the engine's whole answer path: unpack, JSON, envelope,
// data, the response bean and the operation's own validity test. Whatever the body, the path ends in
// exactly one of a response bean or an error, and a bean it builds survives the disk cache's archive.
// Where the answer's bytes fill the bean straight through the pull reader, the bean or the error is
// exactly the one the same body gives through a QJsonDocument.

#include "FuzzSupport.h"

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"

namespace {

// The operation as the app declares it (the request bean's .cpp registers it when linked in).
const DomainBeanHelper& postsListHelper() {
  static const DomainBeanHelper helper = [] {
    const auto prefix = DomainBeanRegistry::prefixOfNetRequestBeanClassName(
        PostsListNetRequestBean::staticClassInfo().name());
    if (!prefix) FuzzSupport::fail("posts list request bean has no prefix");
    const auto operation = DomainBeanRegistry::operationByPrefix(*prefix);
    if (!operation) FuzzSupport::fail("posts list operation is not declared");
    return DomainBeanHelper(*operation);
  }();
  return helper;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body = FuzzSupport::bytes(data, size);
  const auto result = NetRespondBeanParser::netRespondBeanWithAnswerBody(postsListHelper(), body);
  FUZZ_CHECK(bool(result.netRespondBean) != result.error.has_value());

  if (const auto streamed = NetRespondBeanParser::netRespondBeanWithAnswerBodyStreamed(postsListHelper(), body)) {
    const auto document = NetRespondBeanParser::netRespondBeanWithAnswerBodyThroughDocument(postsListHelper(), body);
    FUZZ_CHECK(streamed->error.has_value() == document.error.has_value());
    if (document.error) {
      FUZZ_CHECK(streamed->error->errorCode() == document.error->errorCode());
      FUZZ_CHECK(streamed->error->errorMessage() == document.error->errorMessage());
    } else {
      FUZZ_CHECK(bool(streamed->netRespondBean) == bool(document.netRespondBean));
      if (document.netRespondBean) {
        FUZZ_CHECK(streamed->netRespondBean->description() == document.netRespondBean->description());
        FUZZ_CHECK(ModelArchive::archivedData(streamed->netRespondBean) == ModelArchive::archivedData(document.netRespondBean));
      }
    }
  }
  if (!result.netRespondBean) return 0;

  const auto page = std::dynamic_pointer_cast<PostsListNetRespondBean>(result.netRespondBean);
  FUZZ_CHECK(page);
  const auto restored = ModelArchive::unarchiveObject<PostsListNetRespondBean>(ModelArchive::archivedData(page));
  FUZZ_CHECK(restored);
  FUZZ_CHECK(restored->list().size() == page->list().size());
  FUZZ_CHECK(restored->isLastPage() == page->isLastPage());
  return 0;
}
