#!/usr/bin/env bash
# What CI costs: clones main into fresh folders and runs .ci/run there, printing wall time and CPU time
# (user + system, of everything each stage started) per stage. Three runs, each in a new folder:
#   cold       all cores, an empty compiler cache
#   warm       all cores, the cache the cold run left (the clone is elsewhere: the cache must serve it)
#   two-cores  cores 0 and 1 only (taskset, JOBS=2), an empty compiler cache
# RUNS="cold warm" picks runs (in that order; warm needs cold first). Clones and caches live in a
# folder under /tmp that is removed at the end.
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

one_run() {
  local name="$1" cache="$2"
  shift 2
  local clone="$work/$name-clone"
  git clone --quiet --branch main "$root" "$clone"
  local log="$work/$name.tsv"
  : > "$log"
  local status=0
  env CI_STAGE_LOG="$log" CCACHE_DIR="$cache" "$@" bash "$clone/.ci/run" > "$work/$name.out" 2>&1 || status=$?
  table "$name ($(git -C "$clone" rev-parse --short HEAD), $(date -u +%Y-%m-%d), .ci/run exit $status)" "$log"
  [ $status -eq 0 ] || tail -n 40 "$work/$name.out"
  rm -rf "$clone"
}

for run in $runs; do
  case "$run" in
    cold) rm -rf "$work/cache-all"; one_run cold "$work/cache-all" ;;
    warm) one_run warm "$work/cache-all" ;;
    two-cores) one_run two-cores "$work/cache-two" taskset -c 0,1 env JOBS=2 ;;
    *) echo "ci-cost.sh: unknown run '$run' (cold, warm, two-cores)" >&2; exit 2 ;;
  esac
done
