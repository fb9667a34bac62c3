#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer) and runs each for a few seconds from its corpus in
# fuzz/corpus/<target>, so a reader of outside data that starts crashing fails the run.
#   bash scripts/fuzz.sh            3 seconds each
#   bash scripts/fuzz.sh 60         a minute each
# New inputs the fuzzer finds go to a scratch directory; the corpus in the repository is not changed.
# A crash leaves its input as build/fuzz/crash-* (rerun: build/fuzz/TARGET build/fuzz/crash-...).
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-3}"
BUILD=build/fuzz
cmake -S fuzz -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" >/dev/null
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  mkdir -p "$scratch/$target"
  if ! (cd "$BUILD" && "./$target" "$scratch/$target" "../../$corpus" -max_total_time="$SECONDS_EACH" \
          -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 >"$scratch/$target.log" 2>&1); then
    tail -n 40 "$scratch/$target.log" >&2
    echo "fuzz: $target failed (input kept in $BUILD)" >&2
    exit 1
  fi
  echo "fuzz: $target ran ${SECONDS_EACH}s: $(grep -Eo '#[0-9]+' "$scratch/$target.log" | tail -n 1 | tr -d '#') inputs, no failure"
done
