#!/usr/bin/env bash
# Builds the game (optimised) and starts it; any options are passed on (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/opencourt "$@"
