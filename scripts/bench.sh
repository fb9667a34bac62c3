#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers) and runs them; options go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOC_BUILD_TESTS=OFF -DOC_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD" --target oc_bench >/dev/null
exec "$BUILD/oc_bench" "$@"
