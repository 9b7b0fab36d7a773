#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then builds and runs the whole suite
# again under the sanitizers (scripts/test-sanitizers.sh; SANITIZERS=0 leaves that out). Fails when any
# test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
BUILD_DIR="$build" bash "$root/scripts/build.sh"
cd "$build"
ctest -j"$(nproc)" --output-on-failure --timeout 600
if [ "${SANITIZERS:-1}" != 0 ]; then
  bash "$root/scripts/test-sanitizers.sh"
fi
