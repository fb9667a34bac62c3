#!/usr/bin/env bash
# Builds the game (optimised) and starts it; any options are passed on (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOC_BUILD_TESTS=OFF -DOC_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target opencourt >/dev/null
exec "$BUILD/opencourt" "$@"
