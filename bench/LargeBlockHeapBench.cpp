// A 750 x 750 picture's block (2.1 MiB) allocated, written through and freed 300 times, as a
// picture decoded and dropped again and again, on the heap as the client runs on it once its
// start-up is over (bench/support/ClientHeap.h) against glibc's own defaults. mallopt lasts for a
// process, so each side runs in a child forked from this process, which never calls it; the sides
// take turns, the first alternating from run to run. A child times the rounds on its main thread,
// then on another thread (pictures are decoded on workers), by the thread's CPU time (the page
// faults are the kernel's work on that thread) and by wall time, and counts the minor page faults.
// Verdicts on the medians of CPU time, wall time printed beside them (docs/startup.md).

#include "bench/support/ClientHeap.h"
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
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kPictureBytes = std::size_t(750) * 750 * 4;
constexpr int kRounds = 300;
// Runs of each side.
constexpr int kRuns = 15;

// What a child measured on one thread.
struct Rounds {
  double cpuMs = 0;
  double wallMs = 0;
  double faults = 0;
};

// What a child measured on both threads, or nothing when it did not answer.
struct Side {
  Rounds mainThread;
  Rounds anotherThread;
  bool measured = false;
};

double msOf(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Rounds timeRoundsOnThisThread() {
  const auto faults = [] {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_minflt);
  };
  const double cpu = msOf(CLOCK_THREAD_CPUTIME_ID), wall = msOf(CLOCK_MONOTONIC), faulted = faults();
  for (int round = 0; round < kRounds; ++round) {
    auto* block = static_cast<char*>(std::malloc(kPictureBytes));
    std::memset(block, round, kPictureBytes);
    benchmark::DoNotOptimize(block);
    std::free(block);
  }
  return {msOf(CLOCK_THREAD_CPUTIME_ID) - cpu, msOf(CLOCK_MONOTONIC) - wall, faults() - faulted};
}

// One side in a child process: its heap set up or left alone, then the rounds on both threads.
Side runChild(bool asTheClient) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(pipeEnds[0]);
    if (asTheClient) setUpHeapAsTheClient(ClientHeap::AfterStartUp);
    Side side;
    side.mainThread = timeRoundsOnThisThread();
    std::thread([&side] { side.anotherThread = timeRoundsOnThisThread(); }).join();
    side.measured = true;
    const bool written = write(pipeEnds[1], &side, sizeof side) == ssize_t(sizeof side);
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  Side side;
  if (read(pipeEnds[0], &side, sizeof side) != ssize_t(sizeof side)) side = {};
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) side = {};
  return side;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Per side and thread, each figure's runs.
struct Series {
  std::vector<double> cpuMs, wallMs, faults;
  void add(const Rounds& rounds) {
    cpuMs.push_back(rounds.cpuMs);
    wallMs.push_back(rounds.wallMs);
    faults.push_back(rounds.faults);
  }
};
Series clientMain, clientThread, defaultsMain, defaultsThread;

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
      clientMain.add(client.mainThread);
      clientThread.add(client.anotherThread);
      defaultsMain.add(defaults.mainThread);
      defaultsThread.add(defaults.anotherThread);
    }
  }
  state.counters["client_main_cpu_ms"] = median(clientMain.cpuMs);
  state.counters["defaults_main_cpu_ms"] = median(defaultsMain.cpuMs);
}
BENCHMARK(BM_ClientHeapAgainstGlibcDefaults)->Unit(benchmark::kMillisecond)->Iterations(1);

void judge(Verdicts& verdicts, const char* thread, const Series& client, const Series& defaults) {
  std::printf("%s, %d rounds: client heap %.1f ms CPU, %.1f ms wall, %.0f faults; glibc's defaults %.1f ms CPU, %.1f ms "
              "wall, %.0f faults (medians of %d runs)\n",
              thread, kRounds, median(client.cpuMs), median(client.wallMs), median(client.faults),
              median(defaults.cpuMs), median(defaults.wallMs), median(defaults.faults), int(client.cpuMs.size()));
  std::printf("%s: wall time, client heap / glibc's defaults = %.2fx\n", thread,
              Verdicts::ratio(median(client.wallMs), median(defaults.wallMs)));
  verdicts.atMost(std::string(thread) + ": 300 picture blocks, CPU time, client heap / glibc's defaults",
                  Verdicts::ratio(median(client.cpuMs), median(defaults.cpuMs)), 1.5);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Verdicts verdicts("LargeBlockHeapBench");
  judge(verdicts, "main thread", clientMain, defaultsMain);
  judge(verdicts, "another thread", clientThread, defaultsThread);
  return verdicts.exitCode();
}
