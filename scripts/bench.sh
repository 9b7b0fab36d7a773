#!/usr/bin/env bash
# Builds the benchmarks as released into build-bench/ (or $BENCH_BUILD_DIR; tests and fuzzers off)
# and runs every one of them, each *Bench executable of its bench/ folder in turn, on two cores
# (`taskset -c $BENCH_CORES`, default 0,1; what a benchmark starts runs there too). Each one's
# output is kept in a folder of this run (<build>/results/<UTC time>/<Name>.txt, or $BENCH_RESULTS_DIR),
# with TEST_ARTIFACTS_DIR pointing there. Then prints one markdown table of the verdicts every
# benchmark printed (the `verdict: | ...` rows of bench/support/Verdicts.h), plus a missed row for
# a benchmark that crashed, hung, printed no verdict, or failed with every verdict met. Exits
# non-zero when any row was missed. Not part of CI: its figures say how fast this machine ran the
# client, not whether the client is right, and a whole run takes about 20 minutes.
#   BENCH_FILTER=<regex>   runs only the benchmarks whose names match (grep -E), e.g. 'Mp3|ModelArchive'
#   BENCH_TIMEOUT=<s>      gives up on a benchmark after this many seconds (default 3600): a miss
#   BENCH_NO_BUILD=1       runs what was built before
#   JOBS                   the build's parallel jobs (default: the cores this process may use)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
cores="${BENCH_CORES:-0,1}"
filter="${BENCH_FILTER:-.}"
limit="${BENCH_TIMEOUT:-3600}"

if [ "${BENCH_NO_BUILD:-0}" != 1 ]; then
  bash "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=ON -DBUILD_FUZZERS=OFF >/dev/null
  cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
fi

# The benchmarks, not the children some of them start (ColdStartClient, IdleBareWindow, ...).
mapfile -t benches < <(find "$build/bench" -maxdepth 1 -type f -executable -name '*Bench' -printf '%f\n' |
  sort | grep -E -- "$filter" || true)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmark in $build/bench matches '$filter'" >&2
  exit 1
fi

results="${BENCH_RESULTS_DIR:-$build/results/$(date -u +%Y%m%dT%H%M%SZ)}"
mkdir -p "$results"
results="$(cd "$results" && pwd)"
commit="$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"

rows="$results/verdicts.rows"
: > "$rows"
for name in "${benches[@]}"; do
  log="$results/$name.txt"
  echo "== $name (cores $cores) -> $log" >&2
  status=0
  (cd "$results" && TEST_ARTIFACTS_DIR="$results" \
    timeout -k 30 "$limit" taskset -c "$cores" "$build/bench/$name") > "$log" 2>&1 || status=$?
  # Google Benchmark may colour its table, and a colour's reset can lead the next line.
  verdicts="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep '^verdict: |' | sed 's/^verdict: //' || true)"
  [ -n "$verdicts" ] && printf '%s\n' "$verdicts" >> "$rows"
  # What the verdict rows cannot say: the process did not end as they would have it end.
  why=""
  if [ $status -eq 124 ]; then
    why="timed out after $limit s"
  elif [ $status -gt 128 ]; then
    why="killed by signal $((status - 128))"
  elif [ -z "$verdicts" ]; then
    why="printed no verdict (exit status $status)"
  elif [ $status -ne 0 ] && ! grep -q '| missed |$' <<< "$verdicts"; then
    why="failed (exit status $status) with every verdict met"
  fi
  [ -n "$why" ] && echo "| $name | the run | $why | | missed |" >> "$rows"
  echo "   exit status $status" >&2
done

table="$results/verdicts.md"
{
  echo "Benchmarks of $commit on cores $cores, $(date -u '+%Y-%m-%d %H:%M UTC'); outputs in $results"
  echo
  echo "| benchmark | figure | value | target | verdict |"
  echo "|---|---|---|---|---|"
  cat "$rows"
} > "$table"
cat "$table"

missed="$(grep -c '| missed |$' "$rows" || true)"
echo
echo "$(wc -l < "$rows") rows, $missed missed"
[ "$missed" -eq 0 ]
