#!/usr/bin/env bash
# Instructions one or more builds of the game spend on the same stretch of play, counted by
# valgrind's callgrind (not part of CI). A count does not move with the machine's load the way a
# timing does, so two builds can be compared on a busy machine; it says nothing about cache misses
# or waits, so a change it calls equal can still be faster or slower in a benchmark.
#
#   bash scripts/count-instructions.sh [--drawn] [--frames N] [--seed S] OPENCOURT [OPENCOURT ...]
#
# Headless (the default): one quick match, `simulate --mode quick --matches 1 --seed S`; the count
# is the same from run to run. Drawn: `--play-match --autopilot --frames N` (default 100) in an
# offscreen window, with the software driver drawing on the game's own thread (LP_NUM_THREADS=0);
# the count includes the start-up (the driver compiling its shaders) and varies by a few tenths of
# a percent from run to run. The builds run side by side, one process each; a headless match takes
# about a minute, 100 drawn frames about seven.
set -uo pipefail

DRAWN=0
FRAMES=100
SEED=1
BINS=()
while (($#)); do
  case $1 in
    --drawn) DRAWN=1; shift ;;
    --frames) FRAMES=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    -h | --help) sed -n '2,14p' "$0"; exit 0 ;;
    *) BINS+=("$1"); shift ;;
  esac
done
usage="usage: bash scripts/count-instructions.sh [--drawn] [--frames N] [--seed S] OPENCOURT [OPENCOURT ...]"
if ((${#BINS[@]} == 0)); then
  echo "$usage" >&2
  exit 2
fi
for b in "${BINS[@]}"; do
  [[ -x $b ]] || { echo "count-instructions: $b is not an executable" >&2; exit 2; }
done
[[ $FRAMES =~ ^[1-9][0-9]*$ && $SEED =~ ^[0-9]+$ ]] || { echo "$usage" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "count-instructions: valgrind is not installed" >&2; exit 2; }

OUT=$(mktemp -d /tmp/opencourt-count.XXXXXX)
trap 'rm -rf "$OUT"' EXIT

# One build: its callgrind run, in a fresh data directory (given the way every build takes it,
# older ones included); the log keeps valgrind's summary.
count() {
  local i=$1 bin=$2 args
  if ((DRAWN)); then
    args=(--play-match --autopilot --seed "$SEED" --frames "$FRAMES")
  else
    args=(simulate --mode quick --matches 1 --seed "$SEED")
  fi
  mkdir -p "$OUT/data.$i"
  XDG_DATA_HOME="$OUT/data.$i" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 \
    valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.$i" \
    "$bin" "${args[@]}" >/dev/null 2>"$OUT/log.$i"
  echo "$?" >"$OUT/exit.$i"
}

for i in "${!BINS[@]}"; do count "$i" "$(realpath "${BINS[$i]}")" & done
wait

if ((DRAWN)); then what="$FRAMES drawn frames, seed $SEED"; else what="one headless quick match, seed $SEED"; fi
echo "instructions for $what:"
failed=0
for i in "${!BINS[@]}"; do
  total=$(grep -o 'Collected : [0-9]*' "$OUT/log.$i" | awk '{print $3}')
  if [[ $(cat "$OUT/exit.$i") != 0 || -z $total ]]; then
    echo "  ${BINS[$i]}: the run failed (exit $(cat "$OUT/exit.$i")); the end of its log:"
    tail -n 5 "$OUT/log.$i" | sed 's/^/    /'
    failed=1
    continue
  fi
  printf '  %s: %s\n' "${BINS[$i]}" "$(sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$total")"
done
exit "$failed"
