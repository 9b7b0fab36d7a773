// Reading 10,000 archived posts (the app's Posts with their authors, pictures and tip summaries)
// against parsing the same posts from compact JSON with QJsonDocument; the target is at most 3.
// Each ratio counter is the archive's time over QJsonDocument's, both measured in this run, taken
// in turn round by round on one clock, each side's freeing included, after a round of each that is
// not counted. Each side's result is checked: 10,000 posts read back, 10,000 entries parsed.

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "CoreLib/Models/Base/ModelArchive.h"
#include "CoreLib/Models/Posts.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/FanPostJson.h"
#include "bench/support/Verdicts.h"

namespace {

constexpr int kPosts = 10000;
// The archive's read over the parse, as the last run of the benchmark measured it; NaN until then.
double gArchiveOverJsonParse = NAN;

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
  bool parsed = true, readBack = true;
  const auto parse = [&] {
    const QJsonDocument document = QJsonDocument::fromJson(c.json);
    parsed = parsed && document.array().size() == kPosts;
  };
  const auto read = [&] {
    auto posts = ModelArchive::unarchive<QList<std::shared_ptr<Posts>>>(c.archive);
    readBack = readBack && posts && posts->size() == kPosts;
    benchmark::DoNotOptimize(posts);
  };
  parse();
  read();
  double jsonSeconds = 0, archiveSeconds = 0;
  for (auto _ : state) {
    jsonSeconds += secondsOf(parse);
    archiveSeconds += secondsOf(read);
  }
  if (!parsed || !readBack) {
    state.SkipWithError(parsed ? "the archive did not read back" : "the JSON did not parse");
    return;
  }
  gArchiveOverJsonParse = archiveSeconds / jsonSeconds;
  state.counters["archive_over_json_parse"] = gArchiveOverJsonParse;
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

int main(int argc, char** argv) {
  // Both sides on the heap the client runs on once its start-up is over, first thing.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Verdicts verdicts("ModelArchiveBench");
  verdicts.atMost("10,000 posts, archive read / QJsonDocument parse", gArchiveOverJsonParse, 3);
  return verdicts.exitCode();
}
