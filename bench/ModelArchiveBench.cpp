// Reading 10,000 archived posts (the app's Posts with their authors, pictures and tip summaries)
// against parsing the same posts from compact JSON with QJsonDocument; the target is at most 3.
// Each ratio counter is the archive's time over QJsonDocument's, both measured in this run.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Posts.h"
#include "bench/support/FanPostJson.h"

namespace {

constexpr int kPosts = 10000;

struct Corpus {
  QByteArray json;
  QByteArray archive;
  Corpus() {
    QJsonArray array;
    QList<std::shared_ptr<Posts>> posts;
    for (int i = 0; i < kPosts; ++i) {
      const QJsonObject object = FanPostJson::post(i);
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
