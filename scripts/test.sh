#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer (leak detection on) and
# UndefinedBehaviorSanitizer and runs every test there (scripts/test-sanitizers.sh), then builds the
# client, the sample server and the benchmarks as released (build/ or $BUILD_DIR), so none of them
# rots. SANITIZERS=0 builds and runs the suite in build/ instead, without sanitizers. Fails when any
# test fails. JOBS sets the parallel jobs (default: the cores this process may use).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
source "$root/scripts/stage.sh"
export JOBS="${JOBS:-$(nproc)}"

run_stage "install check" bash "$root/scripts/install-deps.sh"
if [ "${SANITIZERS:-1}" != 0 ]; then
  bash "$root/scripts/test-sanitizers.sh"
  run_stage "configure release" \
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBUILD_FUZZERS=OFF
  run_stage "build release" cmake --build "$build" --parallel "$JOBS"
else
  run_stage "configure" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
  run_stage "build" cmake --build "$build" --parallel "$JOBS"
  cd "$build"
  run_stage "tests" bash "$root/scripts/ctest-on-cores.sh"
fi
