#!/usr/bin/env bash
# Resident memory of a player's session (not part of CI): the game in a hidden 1280 x 720 window
# plays two quick matches from the menus (scripts/session-memory.oc, the autopilot at the
# controls, about six minutes), its memory sampled every 0.1 s. Prints the session's peak
# (VmHWM) and the highest resident size before the first match and during each match with its
# result screens (MB: 1,048,576 bytes, as the benchmarks count them).
#
#   bash scripts/session-memory.sh [CORES (default: all, e.g. 2,3)]
#
# Uses build/release/opencourt (built first); OC_SESSION_BIN names another binary. A fresh data
# folder and a fresh shader cache each run, so every run starts as a first one.
set -euo pipefail
cd "$(dirname "$0")/.."

BIN=${OC_SESSION_BIN:-build/release/opencourt}
if [[ -z ${OC_SESSION_BIN:-} ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release >/dev/null
fi
CORES=${1:-0-$(($(nproc) - 1))}
OUT=$(mktemp -d /tmp/opencourt-session.XXXXXX)
export MESA_SHADER_CACHE_DIR=$OUT/shader-cache

SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  taskset -c "$CORES" "$BIN" --data-dir "$OUT/data" --seed 7 --autopilot \
  --script scripts/session-memory.oc >"$OUT/game.log" 2>&1 &
PID=$!

# One line a sample: the matches started so far and the resident size in kB.
while kill -0 "$PID" 2>/dev/null; do
  rss=$(awk '/^VmRSS/{print $2}' "/proc/$PID/status" 2>/dev/null || true)
  hwm=$(awk '/^VmHWM/{print $2}' "/proc/$PID/status" 2>/dev/null || true)
  [[ -n $rss ]] && echo "$(grep -c 'Scene "Basket_Match" loaded' "$OUT/game.log" || true) $rss $hwm"
  sleep 0.1
done >"$OUT/samples"
status=0
wait "$PID" || status=$?

awk -v status="$status" '
  { phase = $1; if ($2 > max[phase]) max[phase] = $2; if ($3 > peak) peak = $3; if (phase > last) last = phase }
  END {
    printf "session-memory: peak resident %.1f MB (VmHWM); the game exited with %d\n", peak / 1024, status
    for (p = 0; p <= last; ++p) {
      name = p == 0 ? "before the first match" : "match " p " and its result screens"
      printf "  %-36s highest %.1f MB\n", name ":", max[p] / 1024
    }
  }' "$OUT/samples"
echo "  log and samples: $OUT"
exit "$status"
