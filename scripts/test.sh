#!/usr/bin/env bash
# Installs what the tests need (once; quick when it is there), runs every fuzz target for a few
# seconds, builds the test configuration (address and undefined-behaviour sanitizers), runs every
# test after the code checks (formatting drift and clang-tidy findings, scripts/check-code.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/fuzz.sh 3
cmake --preset test >/dev/null
cmake --build --preset test
# Headless (the preset sets SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy): no window, no sound card.
status=0
bash scripts/check-code.sh build/test || status=1
ctest --preset test -j "$(nproc)" || status=$?
exit $status
