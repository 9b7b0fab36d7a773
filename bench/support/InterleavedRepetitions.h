#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Starts Google Benchmark with the repetitions of every benchmark interleaved in a random order, so
// no side of a comparison always runs first (paying first draws and cold caches) or always last (on
// a machine grown busier): a busy spell falls on either side alike, and the medians of the
// repetitions compare like with like. A flag given on the command line wins.
inline void initializeWithInterleavedRepetitions(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  if (std::none_of(args.begin(), args.end(), [](const char* arg) { return std::strstr(arg, "random_interleaving"); }))
    args.insert(args.begin() + 1, interleave);
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
}
