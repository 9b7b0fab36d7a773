#!/usr/bin/env bash
# Builds the client, the sample server, the tests and the corpus replays with AddressSanitizer (leak
# detection on) and UndefinedBehaviorSanitizer, optimised as released, into build-sanitize/ (or
# $SANITIZE_BUILD_DIR), then runs every test. A memory error, undefined behaviour or a leak of ours
# ends the test that met it with a failure, and so fails the run. What is proven to be a system
# library's own is suppressed in scripts/sanitizers/, one reason per line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
suppressions="$root/scripts/sanitizers"
source "$root/scripts/stage.sh"
jobs="${JOBS:-$(nproc)}"

# The allocator keeps what it freed instead of handing it back to the system every few seconds: each
# hand-back flushed every core's address cache and the next allocation faulted the pages in again
# (7 % of a UI test executable's CPU time, 53 against 49 s). Nothing it checks depends on it.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:allocator_release_to_os_interval_ms=-1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp:${UBSAN_OPTIONS:-}"

run_stage "configure sanitized" \
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSANITIZE=address,undefined \
        -DBUILD_BENCHMARKS=OFF
run_stage "build sanitized" cmake --build "$build" --parallel "$jobs"
cd "$build"
run_stage "tests sanitized" env JOBS="$jobs" bash "$root/scripts/ctest-on-cores.sh"
