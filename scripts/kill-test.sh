#!/usr/bin/env bash
# Kills a writer of the app's files a few hundred times at random moments and checks after each
# kill that every file reads as its old or its new content and that start-up leaves no leftover
# (the ctest test does the same with 40 kills). Builds first.
# Usage: scripts/kill-test.sh [kills]   (default 300; KILL_TEST_SEED=<n> repeats a run)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
kills="${1:-300}"
BUILD_DIR="$build" bash "$root/scripts/build.sh" --target test_CoreLib_KillDuringWrite
KILL_TEST_KILLS="$kills" "$build/tests/test_CoreLib_KillDuringWrite" \
  --gtest_filter=KillDuringWrite.FilesReadAsOldOrNewAfterEveryKill
