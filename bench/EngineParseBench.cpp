// One answer body of a 20-post list page turned into its response bean by the engine's answer
// path (unpack, JSON, envelope, response bean) against parsing the same body with QJsonDocument
// alone. Prints the ratio of the two; the target is at most 2.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <map>

#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/Base/ListNetRespondBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/DomainBeanHelper.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/NetRespondBeanParser.h"

namespace {

// Shaped like the app's user record, picture and post.
class BenchUser : public BaseModel {
  DECLARED_CLASS(BenchUser)
 public:
  BenchUser() = default;
  QString userId_, nickName_, avatarUrl_;
  qint64 level_ = 0, userType_ = 0, gender_ = 0;
  bool isStar_ = false;
};

class BenchAlbum : public BaseModel {
  DECLARED_CLASS(BenchAlbum)
 public:
  BenchAlbum() = default;
  QString url_, thumbnailUrl_;
  qint64 width_ = 0, height_ = 0;
};

class BenchPosts : public ListItem {
  DECLARED_CLASS(BenchPosts)
 public:
  BenchPosts() = default;
  QString postsId_, source_, content_, coverImageUrl_, topicId_, topicName_, title_, shareUrl_, audioUrl_,
      audioSpectrum_;
  qint64 postsType_ = 0, time_ = 0, commentNum_ = 0, topicType_ = 0, audioLength_ = 0;
  bool isRead_ = false, isDistillate_ = false, isTop_ = false, isMxyVisit_ = false;
  std::shared_ptr<BenchUser> publisher_;
  QList<std::shared_ptr<BenchAlbum>> imageAlbumList_;
};

class BenchPostsListNetRespondBean : public ListNetRespondBean {
  DECLARED_CLASS(BenchPostsListNetRespondBean)
 public:
  BenchPostsListNetRespondBean() = default;
};

}  // namespace

DEFINE_DECLARED_CLASS(BenchUser, BaseModel, field("userId", &BenchUser::userId_).jsonKey("id"),
                      field("nickName", &BenchUser::nickName_), field("avatarUrl", &BenchUser::avatarUrl_),
                      field("level", &BenchUser::level_), field("userType", &BenchUser::userType_),
                      field("gender", &BenchUser::gender_), field("isStar", &BenchUser::isStar_))
DEFINE_DECLARED_CLASS(BenchAlbum, BaseModel, field("url", &BenchAlbum::url_),
                      field("thumbnailUrl", &BenchAlbum::thumbnailUrl_), field("width", &BenchAlbum::width_),
                      field("height", &BenchAlbum::height_))
DEFINE_DECLARED_CLASS(BenchPosts, ListItem, field("postsId", &BenchPosts::postsId_).jsonKey("id"),
                      field("postsType", &BenchPosts::postsType_), field("publisher", &BenchPosts::publisher_),
                      field("time", &BenchPosts::time_), field("source", &BenchPosts::source_),
                      field("content", &BenchPosts::content_), field("imageAlbumList", &BenchPosts::imageAlbumList_),
                      field("coverImageUrl", &BenchPosts::coverImageUrl_), field("commentNum", &BenchPosts::commentNum_),
                      field("topicId", &BenchPosts::topicId_), field("topicName", &BenchPosts::topicName_),
                      field("topicType", &BenchPosts::topicType_), field("title", &BenchPosts::title_),
                      field("isRead", &BenchPosts::isRead_), field("shareUrl", &BenchPosts::shareUrl_),
                      field("isDistillate", &BenchPosts::isDistillate_), field("isTop", &BenchPosts::isTop_),
                      field("audioUrl", &BenchPosts::audioUrl_), field("audioSpectrum", &BenchPosts::audioSpectrum_),
                      field("audioLength", &BenchPosts::audioLength_), field("isMxyVisit", &BenchPosts::isMxyVisit_))
DEFINE_DECLARED_CLASS(BenchPostsListNetRespondBean, ListNetRespondBean, itemClass<BenchPosts>())

namespace {

QByteArray listPageBody() {
  QJsonArray list;
  for (int i = 0; i < 20; ++i) {
    QJsonArray albums;
    for (int a = 0; a < 3; ++a) {
      albums.append(QJsonObject{{"url", QString("http://127.0.0.1/p/%1_%2.jpg").arg(i).arg(a)},
                                {"thumbnailUrl", QString("http://127.0.0.1/p/%1_%2_s.jpg").arg(i).arg(a)},
                                {"width", 1280},
                                {"height", 960}});
    }
    list.append(QJsonObject{
        {"id", QString("5f1c%1").arg(i, 20, 10, QChar('0'))},
        {"postsType", 4},
        {"createTime", 1700000000000LL - i * 60000},
        {"time", 1700000000000LL - i * 60000},
        {"publisher", QJsonObject{{"id", QString("u%1").arg(i)},
                                  {"nickName", QString::fromUtf8("澜星%1号").arg(i)},
                                  {"avatarUrl", "http://127.0.0.1/a/1.jpg"},
                                  {"level", 5},
                                  {"userType", 2},
                                  {"gender", 1},
                                  {"isStar", false}}},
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

// Keeps each benchmark's time per iteration so the ratio can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nsPerIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) nsPerIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto alone = reporter.nsPerIteration.find("BM_QJsonDocumentAlone");
  const auto engine = reporter.nsPerIteration.find("BM_AnswerToResponseBean");
  if (alone != reporter.nsPerIteration.end() && engine != reporter.nsPerIteration.end() && alone->second > 0) {
    std::printf("answer to response bean / QJsonDocument alone: %.2fx (target: at most 2x)\n",
                engine->second / alone->second);
  }
  benchmark::Shutdown();
  return 0;
}
