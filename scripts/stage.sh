# Sourced by the build and test scripts: run_stage NAME COMMAND... runs one stage. When CI_STAGE_LOG
# names a file, it also appends a line "NAME<TAB>wall<TAB>user<TAB>system" (seconds; CPU time of
# everything the stage started), which scripts/ci-cost.sh turns into its table.

# User and system seconds of this shell's finished children, from `times`' second line ("1m2.5s 0m3.1s").
# `times` runs in this shell, not in a command substitution: a subshell would report its own children.
children_cpu_seconds() {
  times > "$CI_STAGE_LOG.times"
  awk 'NR == 2 {
    for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); printf "%s ", p[1] * 60 + p[2] }
  }' "$CI_STAGE_LOG.times"
  rm -f "$CI_STAGE_LOG.times"
}

run_stage() {
  local name="$1"
  shift
  if [ -z "${CI_STAGE_LOG:-}" ]; then
    "$@"
    return
  fi
  local start before after status=0
  start=$(date +%s.%N)
  children_cpu_seconds > "$CI_STAGE_LOG.before"
  # A failing stage is logged too (marked), then fails the script as it would without the log.
  "$@" || status=$?
  [ $status -eq 0 ] || name="$name (failed)"
  children_cpu_seconds > "$CI_STAGE_LOG.after"
  before=$(cat "$CI_STAGE_LOG.before") after=$(cat "$CI_STAGE_LOG.after")
  rm -f "$CI_STAGE_LOG.before" "$CI_STAGE_LOG.after"
  awk -v name="$name" -v start="$start" -v end="$(date +%s.%N)" -v before="$before" -v after="$after" 'BEGIN {
    split(before, b, " "); split(after, a, " ")
    printf "%s\t%.1f\t%.1f\t%.1f\n", name, end - start, a[1] - b[1], a[2] - b[2]
  }' >> "$CI_STAGE_LOG"
  return $status
}
