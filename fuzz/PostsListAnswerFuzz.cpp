// A server answer to the posts list, through the engine's whole answer path: unpack, JSON, envelope,
// data, the response bean and the operation's own validity test. Whatever the body, the path ends in
// exactly one of a response bean or an error, and a bean it builds survives the disk cache's archive.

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
  const auto result = NetRespondBeanParser::netRespondBeanWithAnswerBody(postsListHelper(), FuzzSupport::bytes(data, size));
  FUZZ_CHECK(bool(result.netRespondBean) != result.error.has_value());
  if (!result.netRespondBean) return 0;

  const auto page = std::dynamic_pointer_cast<PostsListNetRespondBean>(result.netRespondBean);
  FUZZ_CHECK(page);
  const auto restored = ModelArchive::unarchiveObject<PostsListNetRespondBean>(ModelArchive::archivedData(page));
  FUZZ_CHECK(restored);
  FUZZ_CHECK(restored->list().size() == page->list().size());
  FUZZ_CHECK(restored->isLastPage() == page->isLastPage());
  return 0;
}
