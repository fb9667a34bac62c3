#!/usr/bin/env bash
# Builds the test configuration (address and undefined-behaviour sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset test >/dev/null
cmake --build --preset test
# Headless (the preset sets SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy): no window, no sound card.
ctest --preset test -j "$(nproc)"
