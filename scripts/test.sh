#!/usr/bin/env bash
# Installs what the tests need (once; quick when it is there), runs every fuzz target for a few
# seconds, then builds the test configuration (address and undefined-behaviour sanitizers) and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/fuzz.sh 3
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOC_SANITIZE=ON -DOC_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD"
# Headless: no window, no sound card.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
