// One answer body of a 20-post list page turned into its response bean by the engine's answer
// path (unpack, JSON, envelope, response bean) against parsing the same body with QJsonDocument
// alone. Prints the ratio of the two; the target is at most 2.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"
#include "bench/support/RatioReporter.h"

namespace {

// A page of the app's posts; the catalogue's own list response has the same shape.
class BenchPostsListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(BenchPostsListNetRespondBean)
 public:
  BenchPostsListNetRespondBean() = default;
};

}  // namespace

DEFINE_DECLARED_CLASS(BenchPostsListNetRespondBean, ListNetRespondBean, itemClass<Posts>())

namespace {

QByteArray listPageBody() {
  QJsonArray list;
  for (int i = 0; i < 20; ++i) {
    QJsonArray albums;
    for (int a = 0; a < 3; ++a) {
      const QString picture = QString("http://127.0.0.1/p/%1_%2").arg(i).arg(a);
      albums.append(QJsonObject{{"smallImageUrl", picture + "_s.jpg"},
                                {"mediumImageUrl", picture + "_m.jpg"},
                                {"largeImageUrl", picture + ".jpg"},
                                {"size", "1280x960"}});
    }
    list.append(QJsonObject{
        {"id", QString("5f1c%1").arg(i, 20, 10, QChar('0'))},
        {"postsType", 4},
        {"createTime", 1700000000000LL - i * 60000},
        {"time", 1700000000000LL - i * 60000},
        {"publisher", QJsonObject{{"id", QString("u%1").arg(i)},
                                  {"nickname", QString::fromUtf8("澜星%1号").arg(i)},
                                  {"userIcon", "http://127.0.0.1/a/1.jpg"},
                                  {"userGender", 1},
                                  {"userType", 2},
                                  {"level", 5},
                                  {"exp", 1200},
                                  {"integral", 300}}},
        {"source", ""},
        {"content", QString::fromUtf8("今天又是想念星遥的一天，演唱会的照片分享给大家！第%1条").arg(i)},
        {"imageAlbumList", albums},
        {"coverImageUrl", "http://127.0.0.1/c/1.jpg"},
        {"commentNum", 12 + i},
        {"topicId", "t001"},
        {"topicName", QString::fromUtf8("演唱会")},
        {"topicType", 1},
        {"title", ""},
        {"isRead", false},
        {"shareUrl", QString("http://127.0.0.1/share/%1").arg(i)},
        {"tipInfo", QJsonObject{{"latestTipPeople", QJsonArray{"u1", "u2"}}, {"tipPeopleTotal", i}}},
        {"isDistillate", i % 5 == 0},
        {"isTop", false},
        {"audioUrl", ""},
        {"audioSpectrum", "1,3,5,7,5,3,1"},
        {"audioLength", 0},
        {"isMxyVisit", i % 7 == 0},
    });
  }
  const QJsonObject envelope{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"isLastPage", false}, {"list", list}}}};
  return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

const QByteArray& body() {
  static const QByteArray bytes = listPageBody();
  return bytes;
}

void BM_QJsonDocumentAlone(benchmark::State& state) {
  for (auto _ : state) {
    QJsonDocument document = QJsonDocument::fromJson(body());
    benchmark::DoNotOptimize(document);
  }
}
BENCHMARK(BM_QJsonDocumentAlone);

void BM_AnswerToResponseBean(benchmark::State& state) {
  const DomainBeanHelper helper(DomainBeanOperation{.prefix = "BenchPostsList", .path = "postslist", .httpMethod = "POST"});
  for (auto _ : state) {
    NetRespondBeanParser::Result result = NetRespondBeanParser::netRespondBeanWithAnswerBody(helper, body());
    if (!result.netRespondBean ||
        std::static_pointer_cast<ListNetRespondBean>(result.netRespondBean)->list().size() != 20) {
      state.SkipWithError("the answer did not become a 20-post response bean");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_AnswerToResponseBean);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const RatioReporter::Times alone = reporter.timesOfRun("BM_QJsonDocumentAlone");
  const RatioReporter::Times engine = reporter.timesOfRun("BM_AnswerToResponseBean");
  if (engine.real > 0 && alone.real > 0 && alone.cpu > 0) {
    std::printf("answer to response bean / QJsonDocument alone: %.2fx wall, %.2fx CPU (target: at most 2x)\n",
                engine.real / alone.real, engine.cpu / alone.cpu);
  }
  benchmark::Shutdown();
  return 0;
}
