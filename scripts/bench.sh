#!/usr/bin/env bash
# Builds the benchmarks (optimised, no sanitizers) and runs them; options go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
exec build/bench/oc_bench "$@"
