#!/usr/bin/env bash
# Configures and builds everything (client, sample server, tests, benchmarks) into build/ or $BUILD_DIR,
# as released unless BUILD_TYPE says otherwise (RelWithDebInfo adds line tables).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" "$@"
