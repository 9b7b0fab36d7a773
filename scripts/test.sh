#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer (leak detection on) and
# UndefinedBehaviorSanitizer and runs every test there (scripts/test-sanitizers.sh), then builds the
# client, the sample server and the benchmarks as released (build/ or $BUILD_DIR), so none of them
# rots. There it also builds the few test executables holding cases that check only without the
# sanitizers (the heap's: their allocator is not glibc's) and runs those cases, the ctest label
# "unsanitized" (tests/CMakeLists.txt), printing each case's own lines. SANITIZERS=0 builds and runs
# the whole suite in build/ instead, without sanitizers. Fails when any test fails. JOBS sets the
# parallel jobs (default: the cores this process may use).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
source "$root/scripts/stage.sh"
export JOBS="${JOBS:-$(nproc)}"

run_stage "install check" bash "$root/scripts/install-deps.sh"
if [ "${SANITIZERS:-1}" != 0 ]; then
  bash "$root/scripts/test-sanitizers.sh"
  # The tests are defined but left out of the default build: only unsanitized_tests builds any.
  run_stage "configure release" \
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTESTS_IN_ALL=OFF \
          -DBUILD_FUZZERS=OFF
  run_stage "build release" cmake --build "$build" --parallel "$JOBS"
  run_stage "build unsanitized tests" cmake --build "$build" --parallel "$JOBS" --target unsanitized_tests
  cd "$build"
  # -V shows every case passing in the log; a case that skips fails its test, and no test at all fails.
  run_stage "tests unsanitized" \
    env JOBS="$JOBS" bash "$root/scripts/ctest-on-cores.sh" -L unsanitized --no-tests=error -V
else
  run_stage "configure" \
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTESTS_IN_ALL=ON
  run_stage "build" cmake --build "$build" --parallel "$JOBS"
  cd "$build"
  run_stage "tests" bash "$root/scripts/ctest-on-cores.sh"
fi
