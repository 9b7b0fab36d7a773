#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ (or $FUZZ_BUILD_DIR) and fuzzes them one after the other.
#
# Usage: scripts/fuzz.sh [Name...]              fuzz each target (default: every fuzz/<Name>Fuzz.cpp)
#        scripts/fuzz.sh --minimise [Name...]   merge what the runs found back into fuzz/corpus/<Name>
#
# Fuzzing: each target runs for FUZZ_SECONDS seconds (default 60) with FUZZ_WORKERS processes
# (default 1; more use libFuzzer's fork mode, sharing one corpus), stopping early after FUZZ_RUNS
# runs when that is set; FUZZ_MAX_LEN caps the input length (libFuzzer's -max_len: long inputs of a
# text format mostly repeat what short ones reach, at many times the cost). The working corpus is <build>/corpus/<Name>: it starts as a copy of the seeds
# in fuzz/corpus/<Name> (which stay as they are) and keeps what earlier runs found. fuzz/dict/<Name>.dict
# is used when there is one. Inputs that crash land in <build>/crashes/<Name>/, each run's output in
# <build>/logs/<Name>.log, and the runs reached are printed per target.
#
# Minimising: the fewest inputs of the working corpus that reach the edges the seeds do not are
# added to fuzz/corpus/<Name> (libFuzzer's -merge=1, hit counts aside so the corpus stays at a few
# hundred files), so the corpus that ctest replays grows by what matters only. The seeds with
# telling names stay.
#
# FUZZ_NO_BUILD=1 skips the build (another run of the script built the targets already), so several
# runs of it can fuzz different targets side by side. Run it under `nice -n 10` on a shared machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
workers="${FUZZ_WORKERS:-1}"
runs="${FUZZ_RUNS:-}"
max_len="${FUZZ_MAX_LEN:-}"

minimise=false
if [ "${1:-}" = "--minimise" ]; then
  minimise=true
  shift
fi

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*Fuzz.cpp; do
    name="$(basename "$src" .cpp)"
    names+=("${name%Fuzz}")
  done
fi

# The whole program is instrumented for coverage and checked; only the targets link libFuzzer's main.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_FUZZERS=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build "$build" --parallel "${JOBS:-3}" --target "${names[@]/#/fuzz_}"
fi

# The runs a log reports: the final statistics of a single process, or fork mode's last progress line.
runs_in_log() {
  local log="$1" count
  count="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)"
  if [ -z "$count" ]; then
    count="$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)"
  fi
  echo "${count:-0}"
}

failed=()
for name in "${names[@]}"; do
  binary="$build/fuzz/fuzz_$name"
  corpus="$build/corpus/$name"
  crashes="$build/crashes/$name"
  mkdir -p "$corpus" "$crashes" "$build/logs"

  if $minimise; then
    echo "== minimising into fuzz/corpus/$name"
    before="$(ls "$root/fuzz/corpus/$name" | wc -l)"
    "$binary" -merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2048 "$root/fuzz/corpus/$name" "$corpus" >"$build/logs/$name.merge.log" 2>&1 ||
      { failed+=("$name"); continue; }
    echo "fuzz/corpus/$name: $before -> $(ls "$root/fuzz/corpus/$name" | wc -l) files"
    continue
  fi

  cp -n "$root/fuzz/corpus/$name"/* "$corpus"/
  # A target's dictionary (its format's tokens and keys) helps the mutations past the format's checks.
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/")
  [ -f "$root/fuzz/dict/$name.dict" ] && options+=(-dict="$root/fuzz/dict/$name.dict")
  [ -n "$runs" ] && options+=(-runs="$runs")
  [ -n "$max_len" ] && options+=(-max_len="$max_len")
  [ "$workers" -gt 1 ] && options+=(-fork="$workers")
  log="$build/logs/$name.log"
  echo "== fuzz_$name for ${seconds}s with $workers worker(s)"
  status=0
  "$binary" "${options[@]}" "$corpus" >"$log" 2>&1 || status=$?
  echo "fuzz_$name: $(runs_in_log "$log") runs, exit status $status (log: $log)"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    tail -40 "$log" >&2
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/crashes/, logs in $build/logs/)" >&2
  exit 1
fi
