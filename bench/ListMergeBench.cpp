// Merging one 20-item page into a cached list of N items, for N = 100, 1,000, 10,000 and 100,000.
// A merge compares every cached item with the page by class and id (one hash look-up each), so its
// cost grows with N; this shows whether it grows in proportion. Every merge starts from a cached list
// of exactly N items (made again, untimed, before each one), and only the merge itself is timed.
// Reports the time per merge and per cached item at each size, and how the cost per item at 100,000
// compares with that at 100.
#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

void mergePages(benchmark::State& state, ListRequestDirectionEnum direction) {
  const qint64 n = state.range(0);
  const PostsListNetRespondBean original = cachedList(n);
  const ListNetRequestBean request(QString(), direction);
  qint64 next = n + 1;
  for (auto _ : state) {
    // The list the merge changes is a copy of its own, so the merge does not pay for the copy.
    PostsListNetRespondBean cached;
    cached.setList(original.list());
    cached.mutableList().detach();
    PostsListNetRespondBean page;
    for (int i = 0; i < 20; ++i) page.appendItem(post(direction == ListRequestDirectionEnumMore ? -next++ : next++));
    // Refresh pages are newest first.
    if (direction == ListRequestDirectionEnumRefresh) std::reverse(page.mutableList().begin(), page.mutableList().end());
    page.setIsLastPage(true);
    const auto start = std::chrono::steady_clock::now();
    CacheManageSingleton::incrementalUpdateList(cached, page, request);
    benchmark::DoNotOptimize(cached.list().size());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (cached.list().size() != n + 20) state.SkipWithError("the merge did not add the page to a list of N items");
  }
}

void BM_RefreshPageIntoCachedList(benchmark::State& state) { mergePages(state, ListRequestDirectionEnumRefresh); }
void BM_MorePageIntoCachedList(benchmark::State& state) { mergePages(state, ListRequestDirectionEnumMore); }

constexpr qint64 kSizes[] = {100, 1000, 10000, 100000};

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (const qint64 n : kSizes) benchmark->Arg(n);
  benchmark->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(false);
}

BENCHMARK(BM_RefreshPageIntoCachedList)->Apply(sizes);
BENCHMARK(BM_MorePageIntoCachedList)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const std::string name : {"BM_RefreshPageIntoCachedList", "BM_MorePageIntoCachedList"}) {
    std::printf("%s, median of 3:\n", name.c_str());
    double firstPerItem = 0;
    double lastPerItem = 0;
    for (const qint64 n : kSizes) {
      const double perMerge = reporter.timesOfRun(name + "/" + std::to_string(n) + "/repeats:3/manual_time_median").real;
      const double perItem = perMerge * 1000 / double(n);  // microseconds per merge, nanoseconds per item
      std::printf("  %7lld items: %10.2f us per merge, %6.2f ns per cached item\n", static_cast<long long>(n), perMerge,
                  perItem);
      if (firstPerItem == 0) firstPerItem = perItem;
      lastPerItem = perItem;
    }
    if (firstPerItem > 0)
      std::printf("  cost per item at 100,000 over that at 100: %.2f\n", lastPerItem / firstPerItem);
  }
  return 0;
}
