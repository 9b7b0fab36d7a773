// Reading 10,000 archived posts (the app's Posts with their authors, pictures and tip summaries)
// against parsing the same posts from compact JSON with QJsonDocument; the target is at most 3.
// Each ratio counter is the archive's time over QJsonDocument's, both measured in this run.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Posts.h"

namespace {

constexpr int kPosts = 10000;

// A fan's post as the server sends it: author record, three pictures, tip summary.
QJsonObject postJson(int i) {
  const QJsonObject publisher{{"id", QString("u%1").arg(i % 300)}, {"token", "t0k3n"},
                              {"nickname", QString("粉丝%1").arg(i)}, {"userIcon", "http://127.0.0.1/icons/u.png"},
                              {"userGender", 1}, {"userBirthday", qint64(631152000000)}, {"userType", 2},
                              {"level", i % 9}, {"exp", 1200}, {"expUpperLimit", 2000}, {"expLowerLimit", 1000},
                              {"integral", 35}, {"credit", 7}, {"topicList", QJsonArray{"t1", "t2"}},
                              {"codeNumber", "000123"}, {"codeNumberIssueDate", qint64(1420070400000)}};
  QJsonArray albums;
  for (int a = 0; a < 3; ++a) {
    const QString picture = QString("http://127.0.0.1/p/%1_%2").arg(i).arg(a);
    albums.append(QJsonObject{{"smallImageUrl", picture + "_s.jpg"}, {"mediumImageUrl", picture + "_m.jpg"},
                              {"largeImageUrl", picture + ".jpg"}, {"size", "1280x960"}});
  }
  const qint64 time = qint64(1700000000000) - i * 60000;
  return QJsonObject{{"id", QString("5f%1").arg(i, 10, 10, QChar('0'))}, {"createTime", time}, {"postsType", 3},
                     {"publisher", publisher}, {"time", time},
                     {"content", QString("今天的演出太精彩了, 期待下一次见面! #%1").arg(i)}, {"imageAlbumList", albums},
                     {"commentNum", i % 50}, {"topicId", "t1"}, {"topicName", "演唱会"}, {"topicType", 1},
                     {"shareUrl", QString("http://127.0.0.1/share/%1").arg(i)},
                     {"tipInfo", QJsonObject{{"latestTipPeople", QJsonArray{"u1", "u2"}}, {"tipPeopleTotal", i}}},
                     {"isDistillate", i % 7 == 0}, {"isTop", false}, {"audioSpectrum", "1,3,5,7,5,3,1"},
                     {"audioLength", 0}, {"isMxyVisit", i % 11 == 0}};
}

struct Corpus {
  QByteArray json;
  QByteArray archive;
  Corpus() {
    QJsonArray array;
    QList<std::shared_ptr<Posts>> posts;
    for (int i = 0; i < kPosts; ++i) {
      const QJsonObject object = postJson(i);
      array.append(object);
      posts.append(makeModel<Posts>(object));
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
      auto posts = ModelArchive::unarchive<QList<std::shared_ptr<Posts>>>(c.archive);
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
      QList<std::shared_ptr<Posts>> posts;
      posts.reserve(array.size());
      for (const QJsonValue& value : array) posts.append(makeModel<Posts>(value.toObject()));
      benchmark::DoNotOptimize(posts);
    });
  }
  state.counters["fill_over_json_parse"] = fillSeconds / jsonSeconds;
}
BENCHMARK(BM_FillFromJsonAgainstJsonParse)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ArchiveWriteAgainstJsonWrite(benchmark::State& state) {
  const Corpus& c = corpus();
  const auto posts = *ModelArchive::unarchive<QList<std::shared_ptr<Posts>>>(c.archive);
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
