#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each for $FUZZ_SECONDS seconds (default 60) on a copy of
# its seed corpus, so the seeds in fuzz/corpus stay as they are, with fuzz/dict/<Name>.dict when there is one. Inputs that crash are kept in
# <build>/crashes/<Name>/.
# Usage: scripts/fuzz.sh [Name...]   (default: every fuzz/<Name>Fuzz.cpp)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in "$root"/fuzz/*Fuzz.cpp; do
    name="$(basename "$src" .cpp)"
    names+=("${name%Fuzz}")
  done
fi

# The whole program is instrumented for coverage and checked; only the targets link libFuzzer's main.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_FUZZERS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --parallel "${JOBS:-3}" --target "${names[@]/#/fuzz_}"

failed=()
for name in "${names[@]}"; do
  corpus="$build/corpus/$name"
  crashes="$build/crashes/$name"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$crashes"
  cp "$root/fuzz/corpus/$name"/* "$corpus"/
  # A target's dictionary (its format's tokens and keys) helps the mutations past the format's checks.
  dict=()
  [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
  echo "== fuzz_$name for ${seconds}s"
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${dict[@]}" \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus"; then
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
