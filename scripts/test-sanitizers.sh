#!/usr/bin/env bash
# Builds the client, the sample server, the tests and the corpus replays with AddressSanitizer (leak
# detection on) and UndefinedBehaviorSanitizer, optimised as released, into build-sanitize/ (or
# $SANITIZE_BUILD_DIR), then runs every test. A memory error, undefined behaviour or a leak of ours
# ends the test that met it with a failure, and so fails the run. The sanitizers' options (what is
# proven to be a system library's own is suppressed in scripts/sanitizers/, one reason per line) are
# the tests' own environment in ctest (cmake/Build.cmake), so scripts/test-isolation.sh and a plain
# ctest in the build folder run them alike.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
source "$root/scripts/stage.sh"
jobs="${JOBS:-$(nproc)}"

run_stage "configure sanitized" \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSANITIZE=address,undefined \
        -DBUILD_BENCHMARKS=OFF
run_stage "build sanitized" cmake --build "$build" --parallel "$jobs"
cd "$build"
run_stage "tests sanitized" env JOBS="$jobs" bash "$root/scripts/ctest-on-cores.sh"
