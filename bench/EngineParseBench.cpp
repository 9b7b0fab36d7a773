// One answer body of a 20-post page turned into its response bean by the engine's whole answer path
// for the posts list as the app declares it (unpack, JSON, envelope test, data shape, the response
// bean, the operation's validity test and its complement from the request), against parsing the same
// bytes with QJsonDocument alone. The two sides take turns in random order over the repetitions; the
// verdict is on the medians of CPU time, with wall time printed beside it. A side whose last answer
// does not hold the 20 posts as sent measured nothing.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <vector>

#include "CoreLib/DomainBeans/Content/PostsListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanRegistry.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/FanPostJson.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

namespace {

constexpr int kPostsOnAPage = 20;

QJsonArray pagePosts() {
  QJsonArray posts;
  for (int i = 0; i < kPostsOnAPage; ++i) posts.append(FanPostJson::post(i));
  return posts;
}

const QByteArray& body() {
  static const QByteArray bytes = QJsonDocument(QJsonObject{
      {"status", 1}, {"msg", ""}, {"data", QJsonObject{{"isLastPage", false}, {"list", pagePosts()}}}}).toJson(QJsonDocument::Compact);
  return bytes;
}

// The posts list operation as the app declares it (its request bean's .cpp registers it).
const DomainBeanHelper* postsListHelper() {
  static const std::optional<DomainBeanHelper> helper = []() -> std::optional<DomainBeanHelper> {
    const auto prefix = DomainBeanRegistry::prefixOfNetRequestBeanClassName(PostsListNetRequestBean::staticClassInfo().name());
    const auto operation = prefix ? DomainBeanRegistry::operationByPrefix(*prefix) : std::nullopt;
    if (!operation) return std::nullopt;
    return DomainBeanHelper(*operation);
  }();
  return helper ? &*helper : nullptr;
}

// Whether the bean holds every post of the page with what the server sent for it.
bool holdsThePage(const std::shared_ptr<BaseModel>& bean) {
  const auto page = std::dynamic_pointer_cast<PostsListNetRespondBean>(bean);
  if (!page) return false;
  const QList<std::shared_ptr<Posts>> posts = page->listOf<Posts>();
  if (posts.size() != kPostsOnAPage) return false;
  for (int i = 0; i < kPostsOnAPage; ++i) {
    const QJsonObject sent = FanPostJson::post(i);
    const Posts& post = *posts[i];
    if (post.postsId() != sent["id"].toString() || post.content() != sent["content"].toString() ||
        post.createTime() != sent["createTime"].toInteger() || !post.publisher() ||
        post.publisher()->nickname() != sent["publisher"]["nickname"].toString() || post.imageAlbumList().size() != 3 ||
        post.imageAlbumList()[2]->largeImageUrl() != sent["imageAlbumList"][2]["largeImageUrl"].toString() ||
        !post.tipInfo() || post.tipInfo()->tipPeopleTotal() != i || post.postsType() != PostsTypeEnumStar) {
      return false;
    }
  }
  return true;
}

void BM_QJsonDocumentAlone(benchmark::State& state) {
  QJsonDocument document;
  for (auto _ : state) {
    document = QJsonDocument::fromJson(body());
    benchmark::DoNotOptimize(document);
  }
  if (document["data"]["list"].toArray().size() != kPostsOnAPage) state.SkipWithError("the body did not parse to 20 posts");
}
BENCHMARK(BM_QJsonDocumentAlone)->Repetitions(9);

// The engine's path up to the bean its caller gets: the parser, then the operation's complement
// (every post takes the request's kind), which the engine applies before anyone sees the bean.
void BM_AnswerToResponseBean(benchmark::State& state) {
  const DomainBeanHelper* helper = postsListHelper();
  if (!helper) {
    state.SkipWithError("the posts list operation is not declared");
    return;
  }
  // The star's posts: the complement turns every post's kind (3 as sent) into 2, so the check sees it ran.
  const NetRequestBeanPtr request =
      PostsListNetRequestBean::createStarPostsListNetRequestBeanWithListRequestDirection(ListRequestDirectionEnumRefresh, "s1");
  std::shared_ptr<BaseModel> bean;
  for (auto _ : state) {
    NetRespondBeanParser::Result result = NetRespondBeanParser::netRespondBeanWithAnswerBody(*helper, body());
    if (!result.error) helper->netRespondBeanComplementWithNetRequestBean(request, result.netRespondBean);
    bean = std::move(result.netRespondBean);
    benchmark::DoNotOptimize(bean);
  }
  if (!holdsThePage(bean)) state.SkipWithError("the answer did not become the 20 posts sent");
}
BENCHMARK(BM_AnswerToResponseBean)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the heap the client runs on once its start-up is over, first thing.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  // The repetitions of the two sides take turns in random order, so neither has the machine's quiet
  // or busy moments to itself.
  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const RatioReporter::Times alone = reporter.medianOf("BM_QJsonDocumentAlone");
  const RatioReporter::Times engine = reporter.medianOf("BM_AnswerToResponseBean");
  std::printf("answer body to response bean / QJsonDocument alone, medians: %.2fx CPU (%.1f / %.1f us), %.2fx wall\n",
              Verdicts::ratio(engine.cpu, alone.cpu), engine.cpu / 1000, alone.cpu / 1000, Verdicts::ratio(engine.real, alone.real));
  Verdicts verdicts("EngineParseBench");
  verdicts.atMost("answer body to response bean, 20 posts, CPU", Verdicts::ratio(engine.cpu, alone.cpu), 1.5);
  benchmark::Shutdown();
  return verdicts.exitCode();
}
