#!/usr/bin/env bash
# Installs what the game needs (once; quick when it is there), builds it optimised and starts it;
# any options are passed on (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run >&2
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
exec build/release/opencourt "$@"
