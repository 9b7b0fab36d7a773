// Merging one 20-item page into a cached list of N items, for N from 100 to 100,000. A merge
// compares every cached item with the page by class and id (one hash look-up each), so its cost
// grows with N; this shows whether it grows in proportion. Every merge starts from a cached list of
// exactly N items (made again, untimed, before each one), and only the merge itself is timed.
// Reports the median time per merge at each size, and a straight line fitted to them by least
// squares: its slope is the cost of one more cached item, its intercept what a merge costs
// whatever the list. The target: the line fits (the time grows in proportion to the list).
#include "CoreLib/DomainBeans/Base/ListNetRequestBean.h"
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "bench/support/ClientHeap.h"
#include "bench/support/InterleavedRepetitions.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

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

// Spread over the whole range, so the fitted line does not hang on one size.
constexpr qint64 kSizes[] = {100, 1000, 10000, 25000, 50000, 75000, 100000};
constexpr int kRepetitions = 5;

void sizes(benchmark::internal::Benchmark* benchmark) {
  for (const qint64 n : kSizes) benchmark->Arg(n);
  benchmark->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(kRepetitions);
}

// The least-squares line through (size, microseconds per merge), and how much of the times' spread
// it explains (R squared: 1 for points on a line).
struct Line {
  double slope = NAN;
  double intercept = NAN;
  double rSquared = NAN;
};

Line fitLine(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = double(x.size());
  if (x.size() < 3) return {};
  const double meanX = std::accumulate(x.begin(), x.end(), 0.0) / n;
  const double meanY = std::accumulate(y.begin(), y.end(), 0.0) / n;
  double sxy = 0;
  double sxx = 0;
  double syy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - meanX) * (y[i] - meanY);
    sxx += (x[i] - meanX) * (x[i] - meanX);
    syy += (y[i] - meanY) * (y[i] - meanY);
  }
  if (sxx <= 0 || syy <= 0) return {};
  Line line;
  line.slope = sxy / sxx;
  line.intercept = meanY - line.slope * meanX;
  line.rSquared = sxy * sxy / (sxx * syy);
  return line;
}

BENCHMARK(BM_RefreshPageIntoCachedList)->Apply(sizes);
BENCHMARK(BM_MorePageIntoCachedList)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the heap the client runs on once its start-up is over, first thing.
  setUpHeapAsTheClient(ClientHeap::AfterStartUp);
  QCoreApplication app(argc, argv);
  // The repetitions of every size take turns in random order, so a busy spell of the machine falls on
  // a few repetitions of several sizes, which the medians drop, not on one size's every repetition.
  initializeWithInterleavedRepetitions(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  Verdicts verdicts("ListMergeBench");
  for (const std::string name : {"BM_RefreshPageIntoCachedList", "BM_MorePageIntoCachedList"}) {
    std::printf("%s, median of %d:\n", name.c_str(), kRepetitions);
    std::vector<double> measuredSizes;
    std::vector<double> micros;
    for (const qint64 n : kSizes) {
      const std::string run = name + "/" + std::to_string(n) + "/min_time:0.200/repeats:" + std::to_string(kRepetitions) +
                              "/manual_time_median";
      const double perMerge = reporter.timesOfRun(run).real;
      std::printf("  %7lld items: %10.2f us per merge\n", static_cast<long long>(n), perMerge);
      if (perMerge <= 0) continue;  // not measured: no line is fitted, a miss
      measuredSizes.push_back(double(n));
      micros.push_back(perMerge);
    }
    const Line line = measuredSizes.size() == std::size(kSizes) ? fitLine(measuredSizes, micros) : Line{};
    std::printf("  fitted line: %.2f ns per cached item, %.2f us per merge whatever the list, R squared %.4f\n",
                line.slope * 1000, line.intercept, line.rSquared);
    verdicts.atLeast(name + ": time per merge in proportion to the list (R squared of the line)", line.rSquared, 0.98, "");
  }
  return verdicts.exitCode();
}
