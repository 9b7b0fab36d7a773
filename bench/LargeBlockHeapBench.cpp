// Large blocks allocated, written through and freed again and again, as a picture decoded and
// dropped, on the heap as the client runs on it once its start-up is over (bench/support/ClientHeap.h)
// against glibc's own defaults, at four sizes: 2 MiB (a 750 x 750 picture), 4.7 MiB (1280 x 960),
// 12 MiB (a camera photo) and 24 MiB (a full-screen picture of a large screen at scale 2), each size
// enough rounds to write about 600 MiB. The client's heap setting lasts for a process, so each side
// runs in a child forked from this process, which never sets it; the sides take turns, the first
// alternating from run to run. A child times each size's rounds on its main thread, then on another
// thread (pictures are decoded on workers), by the thread's CPU time (the page faults are the
// kernel's work on that thread) and by wall time, and counts the minor page faults. Verdicts on the
// medians of CPU time, one for each size and thread, wall time printed beside them (docs/startup.md).

#include "bench/support/ClientHeap.h"
#include "bench/support/MeasuredInAChild.h"
#include "bench/support/Median.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/Verdicts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kBlockSizes[] = {std::size_t(2) << 20, std::size_t(1280) * 960 * 4, std::size_t(12) << 20,
                                       std::size_t(24) << 20};
constexpr std::size_t kSizes = std::size(kBlockSizes);
constexpr std::size_t kBytesWrittenPerSize = std::size_t(600) << 20;
int roundsOf(std::size_t size) { return int(std::max<std::size_t>(25, kBytesWrittenPerSize / size)); }
// Runs of each side.
constexpr int kRuns = 15;

// What a child measured on one thread for one size.
struct Rounds {
  double cpuMs = 0;
  double wallMs = 0;
  double faults = 0;
};

// What a child measured on both threads, or nothing when it did not answer.
struct Side {
  Rounds mainThread[kSizes];
  Rounds anotherThread[kSizes];
  bool measured = false;
};

double msOf(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Rounds timeRoundsOnThisThread(std::size_t size) {
  const auto faults = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt);
  };
  const int rounds = roundsOf(size);
  const double cpu = msOf(CLOCK_THREAD_CPUTIME_ID), wall = msOf(CLOCK_MONOTONIC), faulted = faults();
  for (int round = 0; round < rounds; ++round) {
    auto* block = static_cast<char*>(std::malloc(size));
    std::memset(block, round, size);
    benchmark::DoNotOptimize(block);
    std::free(block);
  }
  return {msOf(CLOCK_THREAD_CPUTIME_ID) - cpu, msOf(CLOCK_MONOTONIC) - wall, faults() - faulted};
}

// Each size in turn, smallest first, on the calling thread.
void timeAllSizesOnThisThread(Rounds (&rounds)[kSizes]) {
  for (std::size_t size = 0; size < kSizes; ++size) rounds[size] = timeRoundsOnThisThread(kBlockSizes[size]);
}

// One side in a child process: its heap set up or left alone, then the rounds on both threads.
Side runChild(bool asTheClient) {
  return measuredInAChild<Side>([asTheClient] {
    if (asTheClient) setUpHeapAsTheClient(ClientHeap::AfterStartUp);
    Side side;
    timeAllSizesOnThisThread(side.mainThread);
    std::thread([&side] { timeAllSizesOnThisThread(side.anotherThread); }).join();
    side.measured = true;
    return side;
  });
}

// Per side, thread and size, each figure's runs.
struct Series {
  std::vector<double> cpuMs, wallMs, faults;
  void add(const Rounds& rounds) {
    cpuMs.push_back(rounds.cpuMs);
    wallMs.push_back(rounds.wallMs);
    faults.push_back(rounds.faults);
  }
};
Series clientMain[kSizes], clientThread[kSizes], defaultsMain[kSizes], defaultsThread[kSizes];

void BM_ClientHeapAgainstGlibcDefaults(benchmark::State& state) {
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      const bool clientFirst = run % 2 == 0;
      const Side first = runChild(clientFirst);
      const Side second = runChild(!clientFirst);
      if (!first.measured || !second.measured) {
        state.SkipWithError("a child did not answer");
        return;
      }
      const Side& client = clientFirst ? first : second;
      const Side& defaults = clientFirst ? second : first;
      for (std::size_t size = 0; size < kSizes; ++size) {
        clientMain[size].add(client.mainThread[size]);
        clientThread[size].add(client.anotherThread[size]);
        defaultsMain[size].add(defaults.mainThread[size]);
        defaultsThread[size].add(defaults.anotherThread[size]);
      }
    }
  }
  state.counters["client_main_cpu_ms"] = median(clientMain[0].cpuMs);
  state.counters["defaults_main_cpu_ms"] = median(defaultsMain[0].cpuMs);
}
BENCHMARK(BM_ClientHeapAgainstGlibcDefaults)->Unit(benchmark::kMillisecond)->Iterations(1);

void judge(Verdicts& verdicts, const char* thread, std::size_t size, const Series& client, const Series& defaults) {
  char row[160];
  std::snprintf(row, sizeof row, "%s, %d blocks of %.1f MiB", thread, roundsOf(kBlockSizes[size]),
                double(kBlockSizes[size]) / double(1 << 20));
  std::printf("%s: client heap %.1f ms CPU, %.1f ms wall, %.0f faults; glibc's defaults %.1f ms CPU, %.1f ms wall, %.0f "
              "faults (medians of %d runs)\n",
              row, median(client.cpuMs), median(client.wallMs), median(client.faults), median(defaults.cpuMs),
              median(defaults.wallMs), median(defaults.faults), int(client.cpuMs.size()));
  std::printf("%s: wall time, client heap / glibc's defaults = %.2fx\n", row,
              Verdicts::ratio(median(client.wallMs), median(defaults.wallMs)));
  verdicts.atMost(std::string(row) + ", CPU time, client heap / glibc's defaults",
                  Verdicts::ratio(median(client.cpuMs), median(defaults.cpuMs)), 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Verdicts verdicts("LargeBlockHeapBench");
  for (std::size_t size = 0; size < kSizes; ++size) {
    judge(verdicts, "main thread", size, clientMain[size], defaultsMain[size]);
    judge(verdicts, "another thread", size, clientThread[size], defaultsThread[size]);
  }
  return verdicts.exitCode();
}
