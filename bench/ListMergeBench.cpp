// Merging one 20-item page into a cached list of N items, for N = 100 and 100,000. A merge compares
// every cached item with the page by class and id (one hash look-up each), so its cost grows with
// N; this shows by how much. Reports the time per merge at each size and the ratio of the largest
// to the smallest.
#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

std::shared_ptr<Posts> post(qint64 n) {
  auto item = std::make_shared<Posts>();
  item->setPostsId(QString::number(n));
  item->setCreateTime(n);
  return item;
}

// A cached list of n items, newest first, with times n..1 (all older than any page below).
PostsListNetRespondBean cachedList(qint64 n) {
  PostsListNetRespondBean list;
  for (qint64 i = n; i >= 1; --i) list.appendItem(post(i));
  return list;
}

std::map<qint64, double> nanosPerMerge;

void mergePages(benchmark::State& state, ListRequestDirectionEnum direction) {
  const qint64 n = state.range(0);
  PostsListNetRespondBean cached = cachedList(n);
  const ListNetRequestBean request(QString(), direction);
  qint64 next = n + 1;
  std::vector<PostsListNetRespondBean> pages;
  for (auto _ : state) {
    state.PauseTiming();
    PostsListNetRespondBean page;
    for (int i = 0; i < 20; ++i) page.appendItem(post(direction == ListRequestDirectionEnumMore ? -next++ : next++));
    // Refresh pages are newest first.
    if (direction == ListRequestDirectionEnumRefresh) std::reverse(page.mutableList().begin(), page.mutableList().end());
    page.setIsLastPage(true);
    state.ResumeTiming();
    CacheManageSingleton::incrementalUpdateList(cached, page, request);
    benchmark::DoNotOptimize(cached.list().size());
  }
}

void BM_RefreshPageIntoCachedList(benchmark::State& state) { mergePages(state, ListRequestDirectionEnumRefresh); }
void BM_MorePageIntoCachedList(benchmark::State& state) { mergePages(state, ListRequestDirectionEnumMore); }

BENCHMARK(BM_RefreshPageIntoCachedList)->Arg(100)->Arg(100000)->Iterations(2000);
BENCHMARK(BM_MorePageIntoCachedList)->Arg(100)->Arg(100000)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const std::string name : {"BM_RefreshPageIntoCachedList", "BM_MorePageIntoCachedList"}) {
    const double small = reporter.timesOfRun(name + "/100/iterations:2000").real;
    const double large = reporter.timesOfRun(name + "/100000/iterations:2000").real;
    if (small > 0)
      std::printf("%s: %.0f ns per merge at 100 items, %.0f ns at 100,000 (ratio %.2f)\n", name.c_str(), small, large,
                  large / small);
  }
  return 0;
}
