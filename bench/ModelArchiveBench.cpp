// Reading 10,000 archived posts against parsing the same posts from compact JSON with QJsonDocument.
// The ratio counter is archive-read time over JSON-parse time, both measured in this run.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/FieldDeclaration.h"
#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/Base/ModelArchive.h"

namespace {

// Shaped like the app's user record and post: about twenty fields each, a nested author, pictures.
class BenchUser : public BaseModel {
  DECLARED_CLASS(BenchUser)
 public:
  QString userId_, token_, nickname_, userIcon_, codeNumber_, nameplateShareUrl_, sendWord_, video_;
  qint64 userGender_ = 0, userBirthday_ = 0, userType_ = 0, level_ = 0, exp_ = 0, expUpperLimit_ = 0,
         expLowerLimit_ = 0, integral_ = 0, credit_ = 0, codeNumberIssueDate_ = 0;
  QStringList topicList_, tipPosts_;
  bool isOnline_ = false;
};

class BenchAlbum : public BaseModel {
  DECLARED_CLASS(BenchAlbum)
 public:
  QString url_;
  qint64 width_ = 0, height_ = 0;
};

class BenchPost : public ListItem {
  DECLARED_CLASS(BenchPost)
 public:
  QString postsId_, source_, content_, coverImageUrl_, topicId_, topicName_, title_, shareUrl_, audioUrl_,
      audioSpectrum_;
  qint64 postsType_ = 0, time_ = 0, commentNum_ = 0, topicType_ = 0, audioLength_ = 0;
  bool isRead_ = false, isDistillate_ = false, isTop_ = false, isMxyVisit_ = false;
  std::shared_ptr<BenchUser> publisher_;
  QList<std::shared_ptr<BenchAlbum>> imageAlbumList_;
};

}  // namespace

DEFINE_DECLARED_CLASS(BenchUser, BaseModel,
    field("userId", &BenchUser::userId_).jsonKey("id"), field("token", &BenchUser::token_),
    field("nickname", &BenchUser::nickname_), field("userIcon", &BenchUser::userIcon_),
    field("userGender", &BenchUser::userGender_), field("userBirthday", &BenchUser::userBirthday_),
    field("userType", &BenchUser::userType_), field("level", &BenchUser::level_), field("exp", &BenchUser::exp_),
    field("expUpperLimit", &BenchUser::expUpperLimit_), field("expLowerLimit", &BenchUser::expLowerLimit_),
    field("integral", &BenchUser::integral_), field("credit", &BenchUser::credit_),
    field("topicList", &BenchUser::topicList_), field("tipPosts", &BenchUser::tipPosts_),
    field("codeNumber", &BenchUser::codeNumber_), field("codeNumberIssueDate", &BenchUser::codeNumberIssueDate_),
    field("nameplateShareUrl", &BenchUser::nameplateShareUrl_), field("isOnline", &BenchUser::isOnline_),
    field("sendWord", &BenchUser::sendWord_), field("video", &BenchUser::video_))

DEFINE_DECLARED_CLASS(BenchAlbum, BaseModel,
    field("url", &BenchAlbum::url_), field("width", &BenchAlbum::width_), field("height", &BenchAlbum::height_))

DEFINE_DECLARED_CLASS(BenchPost, ListItem,
    field("postsId", &BenchPost::postsId_).jsonKey("id"), field("postsType", &BenchPost::postsType_),
    field("publisher", &BenchPost::publisher_), field("time", &BenchPost::time_),
    field("source", &BenchPost::source_), field("content", &BenchPost::content_),
    field("imageAlbumList", &BenchPost::imageAlbumList_), field("coverImageUrl", &BenchPost::coverImageUrl_),
    field("commentNum", &BenchPost::commentNum_), field("topicId", &BenchPost::topicId_),
    field("topicName", &BenchPost::topicName_), field("topicType", &BenchPost::topicType_),
    field("title", &BenchPost::title_), field("isRead", &BenchPost::isRead_), field("shareUrl", &BenchPost::shareUrl_),
    field("isDistillate", &BenchPost::isDistillate_), field("isTop", &BenchPost::isTop_),
    field("audioUrl", &BenchPost::audioUrl_), field("audioSpectrum", &BenchPost::audioSpectrum_),
    field("audioLength", &BenchPost::audioLength_), field("isMxyVisit", &BenchPost::isMxyVisit_))

namespace {

constexpr int kPosts = 10000;

QJsonObject postJson(int i) {
  QJsonObject user{{"id", QString("u%1").arg(i % 300)}, {"token", "t0k3n"}, {"nickname", QString("粉丝%1").arg(i)},
                   {"userIcon", "http://127.0.0.1/icons/u.png"}, {"userGender", 1}, {"userBirthday", qint64(631152000000)},
                   {"userType", 2}, {"level", i % 9}, {"exp", 1200}, {"expUpperLimit", 2000}, {"expLowerLimit", 1000},
                   {"integral", 35}, {"credit", 7}, {"topicList", QJsonArray{"t1", "t2"}}, {"tipPosts", QJsonArray{}},
                   {"codeNumber", "000123"}, {"codeNumberIssueDate", qint64(1420070400000)}, {"isOnline", false}};
  QJsonArray albums;
  for (int a = 0; a < 3; ++a) {
    albums.append(QJsonObject{{"url", QString("http://127.0.0.1/p/%1_%2.jpg").arg(i).arg(a)}, {"width", 640}, {"height", 480}});
  }
  return QJsonObject{{"id", QString("5f%1").arg(i, 10, 10, QChar('0'))}, {"createTime", qint64(1700000000000) + i},
                     {"postsType", 3}, {"publisher", user}, {"time", qint64(1700000000000) + i},
                     {"content", QString("今天的演出太精彩了, 期待下一次见面! #%1").arg(i)}, {"imageAlbumList", albums},
                     {"commentNum", i % 50}, {"topicId", "t1"}, {"topicName", "演唱会"}, {"topicType", 1},
                     {"shareUrl", QString("http://127.0.0.1/share/%1").arg(i)}, {"isDistillate", i % 7 == 0},
                     {"isTop", false}, {"audioLength", 0}, {"isMxyVisit", i % 11 == 0}};
}

struct Corpus {
  QByteArray json;
  QByteArray archive;
  Corpus() {
    QJsonArray array;
    QList<std::shared_ptr<BenchPost>> posts;
    for (int i = 0; i < kPosts; ++i) {
      const QJsonObject object = postJson(i);
      array.append(object);
      posts.append(makeModel<BenchPost>(object));
    }
    json = QJsonDocument(array).toJson(QJsonDocument::Compact);
    archive = ModelArchive::archivedData(posts);
  }
};

const Corpus& corpus() {
  static const Corpus c;
  return c;
}

double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ArchiveReadAgainstJsonParse(benchmark::State& state) {
  const Corpus& c = corpus();
  double jsonSeconds = 0, archiveSeconds = 0;
  for (auto _ : state) {
    jsonSeconds += secondsOf([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(c.json)); });
    archiveSeconds += secondsOf([&] {
      auto posts = ModelArchive::unarchive<QList<std::shared_ptr<BenchPost>>>(c.archive);
      if (!posts || posts->size() != kPosts) state.SkipWithError("archive did not read back");
      benchmark::DoNotOptimize(posts);
    });
  }
  state.counters["archive_over_json_parse"] = archiveSeconds / jsonSeconds;
  state.counters["archive_bytes"] = double(c.archive.size());
  state.counters["json_bytes"] = double(c.json.size());
}
BENCHMARK(BM_ArchiveReadAgainstJsonParse)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FillFromJsonAgainstJsonParse(benchmark::State& state) {
  const Corpus& c = corpus();
  const QJsonArray array = QJsonDocument::fromJson(c.json).array();
  double jsonSeconds = 0, fillSeconds = 0;
  for (auto _ : state) {
    jsonSeconds += secondsOf([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(c.json)); });
    fillSeconds += secondsOf([&] {
      QList<std::shared_ptr<BenchPost>> posts;
      posts.reserve(array.size());
      for (const QJsonValue& value : array) posts.append(makeModel<BenchPost>(value.toObject()));
      benchmark::DoNotOptimize(posts);
    });
  }
  state.counters["fill_over_json_parse"] = fillSeconds / jsonSeconds;
}
BENCHMARK(BM_FillFromJsonAgainstJsonParse)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ArchiveWriteAgainstJsonWrite(benchmark::State& state) {
  const Corpus& c = corpus();
  const auto posts = *ModelArchive::unarchive<QList<std::shared_ptr<BenchPost>>>(c.archive);
  const QJsonDocument document = QJsonDocument::fromJson(c.json);
  double jsonSeconds = 0, archiveSeconds = 0;
  for (auto _ : state) {
    jsonSeconds += secondsOf([&] { benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact)); });
    archiveSeconds += secondsOf([&] { benchmark::DoNotOptimize(ModelArchive::archivedData(posts)); });
  }
  state.counters["archive_write_over_json_write"] = archiveSeconds / jsonSeconds;
}
BENCHMARK(BM_ArchiveWriteAgainstJsonWrite)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
