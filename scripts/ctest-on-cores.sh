#!/usr/bin/env bash
# Runs ctest in the current build folder, JOBS tests at once, each test process on a core of its own
# (cmake/run-on-allotted-core.sh): the cores this script may use are ctest's resources, one slot each.
# A test process left free to wander over every core took half again its CPU time when eight ran at
# once: its threads moved between cores, and every page AddressSanitizer's allocator handed back
# interrupted each core it had run on. Further arguments go to ctest.
set -euo pipefail
jobs="${JOBS:-$(nproc)}"
cores=()
IFS=',' read -ra ranges <<< "$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)"
for range in "${ranges[@]}"; do
  for ((core = ${range%-*}; core <= ${range#*-}; core++)); do cores+=("{\"id\": \"$core\", \"slots\": 1}"); done
done
spec="$PWD/ctest-cores.json"
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [%s]}]}\n' "$(IFS=,; echo "${cores[*]}")" > "$spec"
exec ctest -j"$jobs" --resource-spec-file "$spec" --output-on-failure "$@"
