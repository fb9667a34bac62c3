#!/usr/bin/env bash
# Installs what the game needs (once; quick when it is there), builds it optimised and starts it;
# any options are passed on (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run >&2
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOC_BUILD_TESTS=OFF -DOC_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target opencourt >/dev/null
exec "$BUILD/opencourt" "$@"
