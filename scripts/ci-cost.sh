#!/usr/bin/env bash
# What CI costs: clones main into fresh folders and runs .ci/run there, printing wall time and CPU time
# (user + system, of everything each stage started) per stage. Three runs, each in a new folder:
#   cold       all cores, an empty compiler cache
#   warm       all cores, the cache the cold run left (the clone is elsewhere: the cache must serve it)
#   two-cores  cores 0 and 1 only (taskset, JOBS=2), an empty compiler cache
# and on request:
#   two-cores-loaded  a two-cores run on every pair of cores at once (0-1, 2-3, ...), each in its own
#                     clone with its own empty cache: each run has the others as load, as on a busy
#                     shared machine, and every run is one more pass of the whole suite
# RUNS="cold warm" picks runs (in that order; warm needs cold first). Clones and their compiler and
# moc caches live in a folder under /tmp that is removed at the end. Exits non-zero when any run failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${RUNS:-cold warm two-cores}"
work="$(mktemp -d /tmp/ci-cost.XXXXXX)"
trap 'rm -rf "$work"' EXIT

table() {
  local title="$1" log="$2"
  echo
  echo "### $title"
  echo
  echo "| stage | wall (s) | user (s) | system (s) | CPU (min) |"
  echo "|---|---:|---:|---:|---:|"
  awk -F'\t' '{ printf "| %s | %.0f | %.0f | %.0f | %.1f |\n", $1, $2, $3, $4, ($3 + $4) / 60
                w += $2; u += $3; s += $4 }
              END { printf "| **all** | **%.0f** | **%.0f** | **%.0f** | **%.1f** |\n", w, u, s, (u + s) / 60 }' "$log"
}

# Runs .ci/run in a fresh clone and writes its table to $work/<name>.table (and the output's end when
# it failed), so that runs side by side do not mix their lines. Returns .ci/run's status.
one_run() {
  local name="$1" cache="$2"
  shift 2
  local clone="$work/$name-clone"
  git clone --quiet --branch main "$root" "$clone"
  local log="$work/$name.tsv"
  : > "$log"
  local status=0
  env CI_STAGE_LOG="$log" CCACHE_DIR="$cache" MOC_CACHE_DIR="$cache-moc" "$@" bash "$clone/.ci/run" > "$work/$name.out" 2>&1 || status=$?
  {
    table "$name ($(git -C "$clone" rev-parse --short HEAD), $(date -u +%Y-%m-%d), .ci/run exit $status)" "$log"
    [ $status -eq 0 ] || tail -n 40 "$work/$name.out"
  } > "$work/$name.table"
  rm -rf "$clone"
  return $status
}

failed=0
for run in $runs; do
  case "$run" in
    cold) rm -rf "$work/cache-all"; one_run cold "$work/cache-all" || failed=1; cat "$work/cold.table" ;;
    warm) one_run warm "$work/cache-all" || failed=1; cat "$work/warm.table" ;;
    two-cores) one_run two-cores "$work/cache-two" taskset -c 0,1 env JOBS=2 || failed=1; cat "$work/two-cores.table" ;;
    two-cores-loaded)
      pids=() names=()
      for ((first = 0; first + 1 < $(nproc); first += 2)); do
        name="two-cores-$first-$((first + 1))"
        one_run "$name" "$work/cache-$name" taskset -c "$first,$((first + 1))" env JOBS=2 &
        pids+=($!) names+=("$name")
      done
      for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || failed=1
        cat "$work/${names[$i]}.table"
      done
      ;;
    *) echo "ci-cost.sh: unknown run '$run' (cold, warm, two-cores, two-cores-loaded)" >&2; exit 2 ;;
  esac
done
exit $failed
